/*
 * Derives a layout factor from the screen size, testing both sides so that rotation does not
 * change it.
 */
#include "core/widgets/ZVScale.h"

#include "platform/ui/app/Device.h"

double ZVScale::factor()
{
    const QSize screen = platform::Device::current().screenSize();
    if (screen.width() == 375 || screen.height() == 375)
        return double(1.17f);
    if (screen.width() == 414 || screen.height() == 414)
        return double(1.29f);
    return 1.0;
}
