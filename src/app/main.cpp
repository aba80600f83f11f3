#include "platform/ui/Application.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLabel>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>

namespace {

// Stands in for the application's own delegate until it is built: one screen with the name.
class PlaceholderScreen : public platform::ViewController
{
protected:
    void viewDidLoad() override
    {
        auto* layout = new QVBoxLayout(view());
        auto* label = new QLabel(QStringLiteral("Tolvane"), view());
        label->setAlignment(Qt::AlignCenter);
        QFont font = label->font();
        font.setPixelSize(28);
        label->setFont(font);
        layout->addWidget(label);
    }
};

class PlaceholderDelegate : public platform::ApplicationDelegate
{
public:
    bool applicationDidFinishLaunchingWithOptions(platform::Application* app, const QVariantMap&) override
    {
        auto* screen = new PlaceholderScreen;
        screen->setTitle(QStringLiteral("Tolvane"));
        app->window()->setRootViewController(new platform::NavigationController(screen));
        app->window()->makeKeyAndVisible();
        return true;
    }
};

} // namespace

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
    parser.process(qtApp); // --help

    platform::Application app(*profile);
    app.setDelegate(std::make_unique<PlaceholderDelegate>());
    app.launch();
    for (const QString& argument : parser.positionalArguments())
        app.openURL(QUrl(argument));
    return qtApp.exec();
}
