#pragma once

#include <QString>

namespace platform {
class TableView;
}

// The picture a shared list carries: the whole table (also the rows out of view) at the screen's
// scale, written as PNG to "screenshot.png" in Documents, atomically. A picture that could not be
// made or written is reported on the console (naming `what`) and leaves no new file.
class TableScreenshot
{
public:
    static QString path();
    static bool write(platform::TableView* table, const QString& what, int extraHeight = 0);
};
