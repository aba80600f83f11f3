// tolvane-pictures: draws the program's pictures at build time.
//
//   tolvane-pictures --resources <resources dir> --poses <exercise-poses.txt> --out <images dir>
//                    [--stamp <file>] [--contact-sheet <png>]
//
// Every exercise of the catalogue gets its icon "<picture>" and the three frames "<picture>-1" to
// "<picture>-3"; every name of picture-names.txt gets its drawing. Files are written as "<name>@2x.png";
// pictures of earlier runs that are no longer drawn are removed.

#include "ExerciseFamily.h"
#include "ExerciseScene.h"
#include "InterfacePictures.h"
#include "PictureCatalogue.h"

#include <QCommandLineParser>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>

#include <atomic>
#include <cstdio>
#include <functional>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

using namespace pictures;

namespace {

// One picture still to be drawn. Drawing waits until runJobs(), so main() can first use the whole
// list to decide which old files to keep.
struct Job
{
    QString file; // relative to the output folder
    std::function<QImage()> draw;
    // When true, the job runs on the thread that calls runJobs(), before any worker starts. The
    // exercise jobs leave it false.
    bool mainThread = false;
};

void fail(const QString& message)
{
    std::fprintf(stderr, "tolvane-pictures: %s\n", qPrintable(message));
}

// Runs the jobs on all cores (those that draw text on the main thread first) and saves each result.
bool runJobs(const std::vector<Job>& jobs, const QDir& out)
{
    // Atomic because several workers may clear it. A failure does not stop the other jobs, so one
    // run reports every file that could not be written.
    std::atomic<bool> ok {true};
    std::mutex errorLock;
    auto run = [&](const Job& job) {
        const QImage image = job.draw();
        const QString path = out.filePath(job.file);
        if (image.isNull() || !image.save(path, "PNG")) {
            // Keeps the messages of different workers from being printed at the same time.
            std::lock_guard lock(errorLock);
            fail(QStringLiteral("%1: cannot be written").arg(path));
            ok = false;
        }
    };
    // Points into `jobs`, which must stay unchanged until the workers are joined.
    std::vector<const Job*> parallel;
    for (const Job& job : jobs) {
        if (job.mainThread)
            run(job);
        else
            parallel.push_back(&job);
    }
    std::atomic<size_t> next {0};
    // hardware_concurrency() may return 0 when the count is unknown, which becomes 1 thread; 16
    // cores give 8.
    const unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            // Each next++ hands out an index once, so no two workers draw the same job. With 3
            // jobs and 2 threads, 0, 1 and 2 are drawn, then 3 and 4 end the two loops.
            for (size_t i = next++; i < parallel.size(); i = next++)
                run(*parallel[i]);
        });
    // The workers use this function's locals by reference, so they must finish before it returns.
    for (std::thread& t : pool)
        t.join();
    return ok;
}

// Draws a row per movement family with its three frames side by side, always with a dumbbell, so
// no catalogue is needed. A row is 198 pixels high, 18 of them for the label: row 1 has its text
// baseline at 211 and its frames from 216.
bool contactSheet(const QString& path)
{
    const int cw = 240, ch = 180;
    const std::vector<QString> names = exerciseFamilyNames();
    QImage sheet(cw * 3, (ch + 18) * int(names.size()), QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    for (int r = 0; r < int(names.size()); ++r) {
        const ExerciseScene scene(*exerciseFamily(names[r]), QStringLiteral("dumbbell"));
        p.setPen(Qt::black);
        p.drawText(4, r * (ch + 18) + 13, names[r]);
        for (int f = 0; f < 3; ++f)
            p.drawImage(f * cw, r * (ch + 18) + 18, scene.render(f, QSize(cw, ch), false));
    }
    // Painting must be finished before the image is saved.
    p.end();
    return sheet.save(path);
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before QGuiApplication, which picks its platform plugin when constructed. A value
    // set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Build machines often have no session: give Qt a private runtime folder instead of a warning.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = QDir::temp().filePath(QStringLiteral("tolvane-pictures-runtime"));
        QDir().mkpath(runtime);
        // A runtime folder is expected to be open to its owner only, which mkpath() alone does not
        // ensure.
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    }
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"resources", "The resources folder (picture-names.txt, catalogue/).", "dir"});
    parser.addOption({"poses", "The exercise pose table.", "file"});
    parser.addOption({"out", "The folder to draw into.", "dir"});
    parser.addOption({"stamp", "A file touched when everything is drawn.", "file"});
    parser.addOption({"contact-sheet", "Draw every movement family into one picture and stop.", "png"});
    parser.process(app);

    // Handled before the check for required options, so the sheet can be drawn without them.
    if (parser.isSet("contact-sheet"))
        return contactSheet(parser.value("contact-sheet")) ? 0 : 1;
    if (!parser.isSet("resources") || !parser.isSet("poses") || !parser.isSet("out")) {
        fail(QStringLiteral("--resources, --poses and --out are required"));
        return 2;
    }

    QString error;
    const auto catalogue = PictureCatalogue::load(parser.value("resources"), parser.value("poses"), &error);
    if (!catalogue) {
        fail(error);
        return 1;
    }

    std::vector<Job> jobs;
    for (const QString& name : catalogue->interfaceNames())
        jobs.push_back({"interface/" + name + "@2x.png", [name] { return InterfacePictures::render(name); },
                        InterfacePictures::needsMainThread(name)});
    for (const auto& [picture, pose] : catalogue->exercisePictures()) {
        // Plain copies, because C++17 lambdas cannot capture structured bindings. Each job then
        // owns its strings when a worker runs it.
        const PictureCatalogue::Pose p = pose;
        const QString name = picture;
        jobs.push_back({"exercises/" + name + "@2x.png", [p] {
                            // Frame index 2 is the one also drawn large as "<picture>-3".
                            return ExerciseScene(*exerciseFamily(p.family), p.equipment).render(2, QSize(110, 110), true);
                        }});
        for (int frame = 0; frame < 3; ++frame)
            jobs.push_back({QStringLiteral("exercises/%1-%2@2x.png").arg(name).arg(frame + 1), [p, frame] {
                                return ExerciseScene(*exerciseFamily(p.family), p.equipment).render(frame, QSize(600, 450), false);
                            }});
    }

    QDir out(parser.value("out"));
    // QImage::save() does not create folders, so both must exist before the jobs run.
    if (!out.mkpath("interface") || !out.mkpath("exercises")) {
        fail(QStringLiteral("%1: cannot be created").arg(out.path()));
        return 1;
    }
    // Remove what an earlier run drew and this one does not.
    std::set<QString> wanted;
    // Both sides of the comparison go through cleanPath(), so an --out such as "a/../img" still
    // matches the paths found on disk.
    for (const Job& job : jobs)
        wanted.insert(QDir::cleanPath(out.filePath(job.file)));
    // Searches all subfolders: a .png below --out that has no job is deleted, whoever put it
    // there. The folder must therefore belong to this tool alone.
    QDirIterator it(out.path(), {"*.png"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = QDir::cleanPath(it.next());
        if (!wanted.count(path))
            QFile::remove(path);
    }

    if (!runJobs(jobs, out))
        return 1;
    // Reached only when every job succeeded, so a failed run leaves an earlier stamp as it was.
    if (parser.isSet("stamp")) {
        QFile stamp(parser.value("stamp"));
        if (!stamp.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            fail(QStringLiteral("%1: cannot be written").arg(stamp.fileName()));
            return 1;
        }
        // Counts files, not exercises: 10 interface names and 5 exercise pictures give 10 + 5 * 4
        // = "30 pictures".
        stamp.write(QByteArray::number(qulonglong(jobs.size())) + " pictures\n");
    }
    return 0;
}
