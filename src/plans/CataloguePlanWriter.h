#pragma once

struct CataloguePlan;
class ExtrasInstaller;

// Installs a plan whose exercises come from the catalogue tables: a catalogue importer of its own
// prepares the plan's exercises by id, the installer writes the header row and the separators on
// its connection, then the importer appends one entry per id. The two connections take turns,
// never overlap. True when every table could be read and every statement succeeded.
class CataloguePlanWriter
{
public:
    static bool write(ExtrasInstaller& installer, const CataloguePlan& plan);
};
