#pragma once

#include <QString>

namespace platform {

class TextField;

// The text field's delegate: asked before editing begins and ends, before each change the user
// makes (a range of the old text replaced by a text; deleting replaces with nothing), before the
// clear button empties it and when the return key is pressed; told when editing began and ended.
// Every question is answered yes unless a screen says otherwise.
class TextFieldDelegate
{
public:
    virtual ~TextFieldDelegate() = default;

    virtual bool textFieldShouldBeginEditing(TextField*) { return true; }
    virtual void textFieldDidBeginEditing(TextField*) {}
    virtual bool textFieldShouldEndEditing(TextField*) { return true; }
    virtual void textFieldDidEndEditing(TextField*) {}
    // start and length are in the old text, in UTF-16 units (as QString counts).
    virtual bool textFieldShouldChangeCharactersInRange(TextField*, int start, int length, const QString& replacement)
    {
        Q_UNUSED(start)
        Q_UNUSED(length)
        Q_UNUSED(replacement)
        return true;
    }
    virtual bool textFieldShouldClear(TextField*) { return true; }
    virtual bool textFieldShouldReturn(TextField*) { return true; }
};

} // namespace platform
