// The soft sounds that answer a touch which does nothing yet, so no touch goes unheard: a held toy
// going back, a tap on something not ready, a first touch on the scenery. Played through the
// scene's sound manager (nothing without one).
#pragma once

namespace pm::touch_answer {

void returned();
void notYet();
void scenery();

}  // namespace pm::touch_answer
