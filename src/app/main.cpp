#include "app/FirstPaintQuit.h"
#include "app/Tolvane2AppDelegate.h"
#include "app/URLCommands.h"

#include "catalogue/ExerciseViewController.h"
#include "core/shell/TabBarViewController.h"
#include "core/widgets/AppLook.h"
#include "core/widgets/PatternBackground.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FileLocations.h"
#include "platform/foundation/SingleInstance.h"

#include "platform/services/ApplicationServices.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/app/DeviceProfile.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/controls/Image.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImageReader>
#include <QSocketNotifier>

#include <csignal>
#include <future>
#include <cstdio>
#include <memory>

#include <fontconfig/fontconfig.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Qt's own command-line options (QGuiApplication, QApplication): QApplication takes them, so our
// parser leaves them alone. The first group takes a value ("-style fusion" or "-style=fusion").
const char* const kQtOptionsWithValue[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                           "qwindowgeometry", "geometry", "qwindowtitle", "title", "qwindowicon",
                                           "icon", "style", "stylesheet", "session", "display", "name", "visual"};
const char* const kQtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

QStringList withoutQtOptions(const QStringList& arguments)
{
    QStringList ours;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        QString name = a;
        while (name.startsWith('-'))
            name.remove(0, 1);
        const bool hasInlineValue = name.contains('=');
        name = name.section('=', 0, 0);
        bool qt = false;
        if (i > 0 && a.startsWith('-')) {
            for (const char* option : kQtOptionsWithValue) {
                if (name == QLatin1String(option)) {
                    qt = true;
                    if (!hasInlineValue)
                        ++i; // its value
                }
            }
            for (const char* flag : kQtFlags)
                qt = qt || (name == QLatin1String(flag) && !hasInlineValue);
        }
        if (!qt)
            ours << a;
    }
    return ours;
}

// SIGTERM (a logout, a shutdown, `kill`) ends the run as a normal quit: the signal only writes a
// byte, and the event loop quits, so what is pending is written as at any quit.
int terminationPipe[2] = {-1, -1};

void onTerminationSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(terminationPipe[1], &byte, 1);
}

void quitOnTerminationSignal(QApplication& qtApp)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, terminationPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(terminationPipe[0], QSocketNotifier::Read, &qtApp);
    QObject::connect(notifier, &QSocketNotifier::activated, &qtApp, [notifier] {
        notifier->setEnabled(false);
        QCoreApplication::quit();
    });
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

// What the first screen reads anyway, read on threads of their own while the window is made: the
// font configuration, the list of fonts and the fallbacks of the first texts' fonts (the first
// text), Qt's picture plugins, the index of the resources and the root's pictures. Each is shared
// under its own lock. The delegate's end waits for these threads, and so does a start that ends
// at the instance check.
// The fonts' thread starts before the application is made: fontconfig's set-up (its configuration
// and its caches, most of what the font database costs) needs none. Qt's font database and the
// fallbacks follow once `applicationMade` is kept.
void readFontsAhead(std::shared_future<void> applicationMade)
{
    platform::Dispatch::toNewThread(
        [applicationMade] {
            FcInit();
            applicationMade.wait();
            if (!QCoreApplication::instance())
                return;
            QFontDatabase::families();
            // The fallback families of the window's font and of the program's own (one search of
            // every installed font each, kept for all threads), measured as the first texts will be.
            for (const QFont& font : {QFont(), AppLook::helveticaNeue(17)})
                QFontMetrics(font).horizontalAdvance(QStringLiteral("Aa 0"));
        },
        QStringLiteral("Fonts"));
}

void readResourcesAhead()
{
    platform::Dispatch::toNewThread(
        [] {
            // The index, and the interface texts in the interface language, which the window's first
            // labels read; then Qt's picture plugins, which the first icon loads.
            platform::Bundle::main().localizedString(QString(), QString(), QStringLiteral("UI"));
            QImageReader::supportedImageFormats();
            // The root's pictures: its tabs', its rows' and the background's.
            platform::Image::decodeAhead(TabBarViewController::tabImageNames() + ExerciseViewController::rowIcons()
                                         + QStringList {PatternBackground::kLight});
        },
        QStringLiteral("Resources"));
}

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
    if (!parser.parse(withoutQtOptions(arguments))) {
        std::fprintf(stderr, "%s\n", qPrintable(parser.errorText()));
        return 2;
    }
    const QString wanted = parser.value(device);
    const std::optional<platform::DeviceProfile> profile = platform::DeviceProfile::named(wanted);
    if (!profile && !parser.isSet("help")) {
        std::fprintf(stderr, "Unknown device profile \"%s\"; use %s.\n", qPrintable(wanted), qPrintable(names));
        return 2;
    }

    // The lock of the single-instance check is taken while the application is made (its file is
    // synced); the check itself comes once the reads ahead have started.
    auto singleInstance = std::make_unique<platform::SingleInstance>(platform::FileLocations::dataRoot());
    platform::SingleInstance& instance = *singleInstance;
    std::promise<void> applicationMade;
    if (!parser.isSet("help")) {
        platform::Dispatch::toNewThread([&instance] { instance.takeLock(); }, QStringLiteral("Lock"));
        readFontsAhead(applicationMade.get_future().share());
    }

    QApplication qtApp(argc, argv);
    applicationMade.set_value();
    QApplication::setApplicationName("Tolvane");
    QApplication::setApplicationVersion(TOLVANE_VERSION);
    parser.process(withoutQtOptions(QApplication::arguments())); // --help
    quitOnTerminationSignal(qtApp);

    // Only links of the program's scheme are taken; they keep their text as written.
    QStringList urls;
    for (const QString& argument : parser.positionalArguments()) {
        if (URLCommands::parse(argument))
            urls << argument;
        else
            std::fprintf(stderr, "Not a link of the program (%s://...), left out: %s\n", qPrintable(URLCommands::kScheme),
                         qPrintable(URLCommands::loggable(argument)));
    }

    // One instance per data root: a later start hands its links over (or brings the window to
    // the front) and ends.
    // The reads ahead start before that check, whose lock and socket take some milliseconds; a
    // start that ends there waits for them first.
    readResourcesAhead();
    switch (instance.start(urls)) {
    case platform::SingleInstance::Outcome::First:
        break;
    case platform::SingleInstance::Outcome::HandedOver:
        platform::Dispatch::waitForBackgroundWork();
        return 0;
    case platform::SingleInstance::Outcome::NoAnswer:
    case platform::SingleInstance::Outcome::Failed:
        std::fprintf(stderr, "%s\n", qPrintable(instance.errorText()));
        platform::Dispatch::waitForBackgroundWork();
        return 1;
    }

    platform::Application app(*profile);
    platform::ApplicationServices::attachTo(app);
    auto delegate = std::make_unique<Tolvane2AppDelegate>();
    Tolvane2AppDelegate* program = delegate.get();
    app.setDelegate(std::move(delegate));
    app.launch();
    std::unique_ptr<FirstPaintQuit> benchmarkQuit;
    if (FirstPaintQuit::isWanted())
        benchmarkQuit = std::make_unique<FirstPaintQuit>(app.window(), [program] { return program->hasFinishedLoading(); });
    // Handled once start-up has finished.
    for (const QString& url : urls)
        program->openURLText(url);
    QObject::connect(&instance, &platform::SingleInstance::messageReceived, &app, [program](const QString& message) {
        if (URLCommands::parse(message))
            program->openURLText(message);
        else
            platform::ConsoleLog::log(QStringLiteral("A message of a later start that is not a link of the program was "
                                                     "dropped: %1").arg(URLCommands::loggable(message)));
    });
    QObject::connect(&instance, &platform::SingleInstance::activationRequested, &app, [&app] {
        if (platform::Window* window = app.window()) {
            window->showNormal();
            window->raise();
            window->activateWindow();
        }
    });
    const int code = qtApp.exec();
    singleInstance.reset(); // its socket's notifier before the application
    return code;
}
