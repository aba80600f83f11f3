#include "plans/ExtrasInstaller.h"

ExtrasInstaller& ExtrasInstaller::sharedManager()
{
    // Created on first use, safely against a first use from two threads; lives for the whole run.
    static ExtrasInstaller* installer = new ExtrasInstaller;
    return *installer;
}
