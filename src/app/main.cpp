#include "app/Tolvane2AppDelegate.h"

#include "platform/services/ApplicationServices.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/app/DeviceProfile.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    QCommandLineParser parser;
    parser.setApplicationDescription("Tolvane, a strength-training log");
    parser.addHelpOption();
    const QString names = platform::DeviceProfile::names().join(", ");
    QCommandLineOption device("device", QString("Device profile: %1.").arg(names), "profile", "phone-4.7");
    parser.addOption(device);
    parser.addPositionalArgument("url", "A URL of the program's scheme to open.", "[url]");

    // The profile is checked before any window system is needed.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "%s\n", qPrintable(parser.errorText()));
        return 2;
    }
    const QString wanted = parser.value(device);
    const std::optional<platform::DeviceProfile> profile = platform::DeviceProfile::named(wanted);
    if (!profile && !parser.isSet("help")) {
        std::fprintf(stderr, "Unknown device profile \"%s\"; use %s.\n", qPrintable(wanted), qPrintable(names));
        return 2;
    }

    QApplication qtApp(argc, argv);
    QApplication::setApplicationName("Tolvane");
    QApplication::setApplicationVersion(TOLVANE_VERSION);
    parser.process(qtApp); // --help

    platform::Application app(*profile);
    platform::ApplicationServices::attachTo(app);
    app.setDelegate(std::make_unique<Tolvane2AppDelegate>());
    app.launch();
    // Handled once start-up has finished.
    for (const QString& argument : parser.positionalArguments())
        app.openURL(QUrl(argument));
    return qtApp.exec();
}
