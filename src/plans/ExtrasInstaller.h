#pragma once

#include "core/db/DBConnection.h"

#include <QString>

// The content installer: one per run, created the first time it is asked for (start-up asks once
// at launch, so that it exists before any screen). It owns its own silent connection; the plans
// that it installs come with the training plans.
class ExtrasInstaller
{
public:
    static ExtrasInstaller& sharedManager();

    ExtrasInstaller(const ExtrasInstaller&) = delete;
    ExtrasInstaller& operator=(const ExtrasInstaller&) = delete;

    static QString filePath() { return DBConnection::filePath(); }
    bool openDB() { return m_connection.openDB(); }
    void closeDB() { m_connection.closeDB(); }
    DBConnection& connection() { return m_connection; }

private:
    ExtrasInstaller() = default;

    DBConnection m_connection {DBConnection::OpenReport::None};
};
