#pragma once

#include <QString>
#include <QStringList>

#include <utility>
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

// Every source file of the program (src/), as its path below the source tree and its text.
std::vector<std::pair<QString, QString>> programSources();

// The units' keys ("Kg", "Km" ...): the screens look a stored unit up by itself, so no uiText call
// names them, and the English table leaves them to the call sites' defaults; the other languages
// translate them.
const QStringList& unitKeys();

} // namespace tolvane::test
