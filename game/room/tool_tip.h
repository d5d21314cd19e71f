#pragma once
// A tool bay's light for the tool-tips option: when the player drops a tool on a mark that
// another tool cleans, the bay of the tool that cleans it lights up for a moment. It blinks
// (three times in `seconds`), or with reduced motion stays lit for the same time. Nothing else
// changes: the dropped tool plays the error sound and flies home as always.
// On the object "ToolTip" of a tool bay (beside "toolInactive"), drawn over the bay, with an
// Image that starts disabled: {"type": "ToolTip", "seconds": 1.5}

#include "engine/core/class_info.h"
#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace tn {
class Image;
}

class ToolTip : public tn::Component {
public:
    float seconds = 1.5f;

    static void describe(tn::ClassBuilder<ToolTip>& c);

    void onFirstFrame() override;

    // Lights the bay now (from the start again when it is lit already).
    void Show();
    tn::Routine Blink();

    bool lit() const;

private:
    void light(bool on);

    tn::ComponentRef<tn::Image> image_;
};
