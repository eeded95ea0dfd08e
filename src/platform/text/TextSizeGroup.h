#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace platform {

class Text;

/// Sets the labels of a row of buttons in one size, the largest at which each of them fits, so that a long word in
/// one does not leave it smaller than its neighbours. The labels are the texts named `label` in its children; those
/// that are hidden do not count.
class TextSizeGroup : public Component {
public:
    void Fields(FieldVisitor& field) override;
    void OnEnable() override;
    void OnChildrenChanged() override;
    void OnLateFrame() override;
    void OnDisable() override;

private:
    void FindMembers();

    std::string label_ = "Label";
    std::vector<Ref<Text>> members_;
};

}  // namespace platform
