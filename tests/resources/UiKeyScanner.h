#pragma once

#include <QString>

#include <vector>

namespace tolvane::test {

// The interface-text keys a source file uses: every call uiText("Key", "Default"). A call whose key is
// not a text literal is reported too (`literal` false), since no check could follow it.
struct UiKeyUse
{
    QString key;
    int line = 0;
    bool literal = true;
};

std::vector<UiKeyUse> uiKeyUses(const QString& source);

} // namespace tolvane::test
