#pragma once

// Moves "database.sql" from Documents into the application-group container. The file is copied
// to a temporary name beside its destination and renamed into place, all under the database lock,
// so that no owner ever opens a half copy; the source goes only when the destination is there.
// Safe to run again: with nothing to move, or a destination already in place, nothing changes.
class DatabaseFileMove
{
public:
    enum class Result { Moved, NothingToMove, NoGroupContainer, DestinationExists, Failed };
    static Result moveIntoGroupContainer();

    // Holds off other launches on the same data root (other processes) for one scope; re-entrant
    // within a process. Two launches moving at once would copy into one partial file, and one
    // could open the original just as the other removes it, making a new empty database there.
    class OtherLaunchesLock
    {
    public:
        OtherLaunchesLock();
        ~OtherLaunchesLock();
        OtherLaunchesLock(const OtherLaunchesLock&) = delete;
        OtherLaunchesLock& operator=(const OtherLaunchesLock&) = delete;
    };
};
