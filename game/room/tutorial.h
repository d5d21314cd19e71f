#pragma once
// The tutorial that teaches the four gestures with an animated pointer.
// For now it carries the tutorial's shared play flags; it grows with the room work.

#include <cstdint>

#include "engine/core/class_info.h"
#include "engine/core/component.h"
#include "engine/core/object_ref.h"

class Tutorial : public tn::Component {
public:
    // The tutorial is running (its gates apply while GameData::TutorialShown is 0).
    static bool bTutorial;
    // Progress through the tutorial's lessons.
    static int32_t TutorialPhase;
    // The running tutorial, set when it starts; null when none. A tutorial that is destroyed
    // clears it, so it never points at a dead component.
    static Tutorial* Instance;
    // The tutorial's gates on items and tools apply: it runs and is not yet completed.
    static bool Runs();

    // Designer objects: the first child of F2Start is the item of the tap lesson, the single
    // child of F3Start the item of the drag lesson.
    tn::ObjectRef F2Start;
    tn::ObjectRef F3Start;

    ~Tutorial() override;

    static void describe(tn::ClassBuilder<Tutorial>& /*c*/) {}
};
