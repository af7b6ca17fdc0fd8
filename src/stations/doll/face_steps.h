// The six face steps: which machine a press must hit at each step, the animation that machine plays,
// and the timed sequence that changes the face while it plays. Fixed data, in the order a child meets
// them: cut, glue, cut, glue, cut, glue.
#pragma once

#include <array>
#include <optional>

#include "platform/core/math.h"

namespace pm {

enum class FaceMachine { Cutting, Glue };

// Where the hint goes once a sequence has finished.
enum class AfterFaceStep {
    HintAtGlue,
    HintAtCutting,
    BeltOn,  // the face is done: the belt brings the loose parts in
};

// One face child's colour change. Without an end colour the child keeps its own red, green and blue
// and only turns opaque.
struct FaceChange {
    const char* child;
    std::optional<Color> to;
};

// wait `firstWait`, change `first` (if any), wait `secondWait`, change `last`; the last change's end
// lets the station go on.
struct FaceSequence {
    const char* name;  // the sequence by its own name, for reading the table
    float firstWait;
    std::optional<FaceChange> first;
    float secondWait;
    FaceChange last;
    AfterFaceStep after;
};

struct FaceStep {
    FaceMachine machine;
    const char* state;  // the machine's animation state
    FaceSequence sequence;
};

inline constexpr Color kGone{1, 1, 1, 0};
inline constexpr Color kShown{1, 1, 1, 1};
inline constexpr float kFaceChangeSeconds = 0.5f;

inline const std::array<FaceStep, 6> kFaceSteps{{
    {FaceMachine::Cutting,
     "CuttingMachine_EyesCuttingAnimatin",
     {"dropTheEyeLids_1",
      1.2f,
      FaceChange{"eyecut1 (1)", kGone},
      1.9f,
      {"eyecut1", kGone},
      AfterFaceStep::HintAtGlue}},
    {FaceMachine::Glue,
     "GluMachine_EyesGluePuttingAnimatin",
     {"GlueOnTheEye_1",
      0.08f,
      FaceChange{"eyeBall1", kShown},
      0.92f,
      {"eyeBall1 (1)", kShown},
      AfterFaceStep::HintAtCutting}},
    {FaceMachine::Cutting,
     "CuttingMachine_EyesBrowCuttingAnimatin",
     {"dropTheEyeBrow_2",
      1.13f,
      FaceChange{"eyebrow2", kShown},
      1.89f,
      {"eyebrow1", kShown},
      AfterFaceStep::HintAtGlue}},
    {FaceMachine::Glue,
     "GluMachine_EyesBrowGluePuttingAnimatin",
     {"GlueOnTheEyeBrow_2",
      0.45f,
      FaceChange{"eyebrow1 (1)", kShown},
      1.05f,
      {"eyebrow2 (1)", kShown},
      AfterFaceStep::HintAtCutting}},
    {FaceMachine::Cutting,
     "CuttingMachine_LipseCuttingAnimatin",
     {"CutTheLipse_3", 1.5f, std::nullopt, 0, {"lipsCutting", std::nullopt}, AfterFaceStep::HintAtGlue}},
    {FaceMachine::Glue,
     "GluMachine_LipseGluePuttingAnimatin",
     {"GlueOnTheLipse_3", 0.5f, std::nullopt, 0, {"lipsGlu", kShown}, AfterFaceStep::BeltOn}},
}};

// Every child of the face that the steps change, in table order.
inline constexpr std::array<const char*, 10> kFaceSlots{
    "eyecut1",  "eyecut1 (1)",  "eyeBall1",     "eyeBall1 (1)", "eyebrow1",
    "eyebrow2", "eyebrow1 (1)", "eyebrow2 (1)", "lipsCutting",  "lipsGlu",
};

}  // namespace pm
