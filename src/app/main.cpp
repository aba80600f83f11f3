#include <QApplication>
#include <QCommandLineParser>
#include <QWidget>

#include <cstdio>

namespace {

struct Profile
{
    const char* name;
    int width;
    int height;
};

constexpr Profile kProfiles[] = {
    {"phone-4", 320, 568},
    {"phone-4.7", 375, 667},
    {"phone-5.5", 414, 736},
    {"tablet", 1024, 768},
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tolvane");

    QCommandLineParser parser;
    parser.setApplicationDescription("Tolvane, a strength-training log");
    parser.addHelpOption();
    QCommandLineOption device("device", "Device profile: phone-4, phone-4.7, phone-5.5 or tablet.", "profile",
                              "phone-4.7");
    parser.addOption(device);
    parser.process(app);

    const QString wanted = parser.value(device);
    const Profile* profile = nullptr;
    for (const Profile& p : kProfiles)
        if (wanted == QLatin1String(p.name))
            profile = &p;
    if (!profile) {
        std::fprintf(stderr, "Unknown device profile \"%s\"; use phone-4, phone-4.7, phone-5.5 or tablet.\n",
                     qPrintable(wanted));
        return 2;
    }

    QWidget window;
    window.setWindowTitle("Tolvane");
    window.setFixedSize(profile->width, profile->height);
    window.show();
    return app.exec();
}
