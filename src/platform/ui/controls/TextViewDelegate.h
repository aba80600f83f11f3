#pragma once

namespace platform {

class TextView;

// The text view's delegate: asked before editing begins, told when it began and ended and after
// each change the user made.
class TextViewDelegate
{
public:
    virtual ~TextViewDelegate() = default;

    virtual bool textViewShouldBeginEditing(TextView*) { return true; }
    virtual void textViewDidBeginEditing(TextView*) {}
    virtual void textViewDidEndEditing(TextView*) {}
    virtual void textViewDidChange(TextView*) {}
};

} // namespace platform
