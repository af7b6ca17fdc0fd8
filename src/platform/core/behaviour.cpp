/*
 * Stores running tasks in their behaviour, dropping finished ones whenever another starts.
 */
#include "platform/core/behaviour.h"

namespace pm {

void Behaviour::startSequence(Task task) {
    std::erase_if(sequences_, [](const Task& t) { return t.done(); });
    if (!task.done()) sequences_.push_back(std::move(task));
}

}  // namespace pm
