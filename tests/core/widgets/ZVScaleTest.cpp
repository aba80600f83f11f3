/*
 * Starts the application with one device profile after another and compares the layout factor with
 * the expected one, turning the device through three orientations each time.
 */
#include "support/UITest.h"

#include "core/widgets/ZVScale.h"

#include "platform/ui/app/Device.h"

using namespace platform;

class ZVScaleTest : public tolvane::test::UITest
{
};

TEST_F(ZVScaleTest, EachDeviceGetsItsFactorInEitherOrientation)
{
    struct Case
    {
        const char* profile;
        double factor;
    };
    // EXPECT_EQ compares exactly, so the literals carry all digits of the float values; a plain
    // 1.17 is a different double and would fail.
    const Case cases[] = {
        {"phone-4", 1.0},
        {"phone-4.7", 1.1699999570846558},
        {"phone-5.5", 1.2899999618530273},
        {"tablet", 1.0},
    };
    for (const Case& c : cases) {
        startApplication(c.profile);
        for (InterfaceOrientation o : {InterfaceOrientation::Portrait, InterfaceOrientation::LandscapeLeft,
                                       InterfaceOrientation::LandscapeRight}) {
            Device::current().setInterfaceOrientation(o);
            EXPECT_EQ(ZVScale::factor(), c.factor) << c.profile << " " << int(o) << " screen "
                                                   << Device::current().screenSize().width();
        }
    }
    // The widened single-precision factors, as the layouts were measured with them.
    startApplication("phone-4.7");
    // The product is about 374.399986, within the tolerance but not equal to 374.4.
    EXPECT_NEAR(320 * ZVScale::factor(), 374.4, 1e-4);
    startApplication("phone-5.5");
    EXPECT_NEAR(320 * ZVScale::factor(), 412.8, 1e-4);
}
