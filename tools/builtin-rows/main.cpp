// tolvane-builtin-rows: writes the built-in exercise rows that the program carries in its code,
// taken from the catalogue tables at build time, so that each exercise's literals are kept once.
//
//   tolvane-builtin-rows --resources <resources dir> --out <file.inc>
//
// The output defines kExercisePackRows (the pack in its write order) and kCatalogueUpdateRows (the
// text update's rows: 1 to 70, the pack in its write order, 300 to 436) as arrays of
// BuiltInExerciseRow. A table line that does not follow the built-in row rule stops the build with
// "file:line: reason". The file is rewritten only when its content changes.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace {

struct Row
{
    int number = 0;
    QString textKey, picture, group, primary, secondary;
};

struct Table
{
    QString fileName;
    std::set<int> numbers; // the numbers the table must hold, each once
};

// The pack's write order: these first, ascending; then the others ascending, 213 after 269.
const std::vector<std::pair<int, int>> kPackFirstRanges {
    {71, 72}, {74, 75}, {77, 77}, {79, 79}, {81, 81}, {83, 84}, {86, 86}, {88, 91}, {93, 94}, {97, 99},
    {101, 101}, {103, 104}, {106, 106}, {112, 114}, {117, 119}, {121, 122}, {125, 126}, {136, 140},
    {142, 142}, {147, 147}, {151, 153}, {158, 158}, {165, 169}, {171, 173}, {175, 175}, {179, 179},
    {181, 182}, {186, 190}, {192, 192}, {197, 197}, {199, 200}, {202, 202}, {206, 212}, {214, 214},
    {218, 219}, {225, 225}, {229, 229}, {234, 234}, {237, 237}, {239, 239}, {242, 242}, {244, 245},
    {247, 249}, {251, 252}, {256, 256}, {258, 261}, {263, 265}, {268, 268}, {270, 270}};
constexpr int kPackFirstCount = 99;
constexpr int kMovedInPack = 213;
constexpr int kWrittenBeforeMoved = 269;

std::set<int> numbersFromTo(int from, int to, std::initializer_list<int> except = {})
{
    std::set<int> n;
    for (int i = from; i <= to; ++i)
        n.insert(i);
    for (int gap : except)
        n.erase(gap);
    return n;
}

const std::vector<Table>& tables()
{
    static const std::vector<Table> t {
        {QStringLiteral("Exercises70.csv"), numbersFromTo(1, 70)},
        {QStringLiteral("ExercisesPro.csv"),
         numbersFromTo(71, 282, {80, 105, 116, 120, 143, 162, 170, 176, 224, 257})},
        {QStringLiteral("ExercisesProNew.csv"), numbersFromTo(300, 436)},
    };
    return t;
}

bool fail(const QString& message)
{
    std::fprintf(stderr, "tolvane-builtin-rows: %s\n", qPrintable(message));
    return false;
}

// "1000<n>" with n a positive number without leading zeros.
std::optional<int> catalogueNumber(const QString& id)
{
    if (!id.startsWith(QLatin1String("1000")) || id.size() == 4 || id.at(4) == QLatin1Char('0'))
        return std::nullopt;
    bool ok = false;
    const int n = id.mid(4).toInt(&ok);
    if (!ok || QString::number(n) != id.mid(4))
        return std::nullopt;
    return n;
}

// One table with the importer's reading (UTF-8, "\n" lines, header skipped, ";" fields) and the
// built-in row rule checked on every line.
bool readTable(const QString& path, const Table& table, std::map<int, Row>& rows)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1: cannot be read").arg(path));
    const QByteArray bytes = file.readAll();
    const QString text = QString::fromUtf8(bytes);
    if (text.toUtf8() != bytes)
        return fail(QStringLiteral("%1: not UTF-8").arg(path));
    const QStringList lines = text.split(QLatin1Char('\n'));
    std::set<int> seen;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const QString where = QStringLiteral("%1:%2").arg(path).arg(i + 1);
        const QStringList f = line.split(QLatin1Char(';'));
        if (f.size() != 10)
            return fail(QStringLiteral("%1: %2 fields, not 10").arg(where).arg(f.size()));
        if (!f[0].endsWith(QLatin1Char('N')) || f[0].size() < 2)
            return fail(QStringLiteral("%1: the name key does not end in \"N\"").arg(where));
        const QString key = f[0].chopped(1);
        if (f[7] != key + QLatin1Char('D'))
            return fail(QStringLiteral("%1: the description key is not \"%2D\"").arg(where, key));
        if (f[4].isEmpty() || f[4] != f[5])
            return fail(QStringLiteral("%1: icon and image differ").arg(where));
        if (f[6] != QLatin1String("video") || f[8] != QLatin1String("skill"))
            return fail(QStringLiteral("%1: video and skill level are not \"video\" and \"skill\"").arg(where));
        if (f[1].isEmpty() || f[2].isEmpty() || f[3].isEmpty())
            return fail(QStringLiteral("%1: a muscle group or muscle is empty").arg(where));
        const auto number = catalogueNumber(f[9]);
        if (!number)
            return fail(QStringLiteral("%1: the id \"%2\" is not \"1000\" and a catalogue number").arg(where, f[9]));
        if (!table.numbers.contains(*number))
            return fail(QStringLiteral("%1: catalogue number %2 does not belong in this table").arg(where).arg(*number));
        if (!seen.insert(*number).second)
            return fail(QStringLiteral("%1: catalogue number %2 stands twice").arg(where).arg(*number));
        rows[*number] = Row {*number, key, f[4], f[1], f[2], f[3]};
    }
    if (seen != table.numbers)
        return fail(QStringLiteral("%1: holds %2 of its %3 catalogue numbers")
                        .arg(path)
                        .arg(seen.size())
                        .arg(table.numbers.size()));
    return true;
}

std::optional<std::vector<int>> packWriteOrder(const std::set<int>& pack)
{
    std::vector<int> order;
    std::set<int> first;
    for (const auto& [from, to] : kPackFirstRanges) {
        for (int n = from; n <= to; ++n)
            first.insert(n);
    }
    if (int(first.size()) != kPackFirstCount || !std::includes(pack.begin(), pack.end(), first.begin(), first.end())
        || first.contains(kMovedInPack) || first.contains(kWrittenBeforeMoved)) {
        fail(QStringLiteral("the pack's write order does not fit its table"));
        return std::nullopt;
    }
    order.assign(first.begin(), first.end());
    for (int n : pack) {
        if (first.contains(n) || n == kMovedInPack)
            continue;
        order.push_back(n);
        if (n == kWrittenBeforeMoved)
            order.push_back(kMovedInPack);
    }
    return order;
}

// A C++ string literal; everything but printable ASCII as three-digit octal escapes (UTF-8 bytes).
QByteArray literal(const QString& text)
{
    QByteArray out("\"");
    for (const char c : text.toUtf8()) {
        const auto u = static_cast<unsigned char>(c);
        if (u == '"' || u == '\\')
            out += '\\' + QByteArray(1, c);
        else if (u >= 0x20 && u < 0x7f && u != '?')
            out += c;
        else
            out += '\\' + QByteArray::number(u, 8).rightJustified(3, '0');
    }
    return out + '"';
}

QByteArray array(const char* name, const char* comment, const std::vector<int>& order, const std::map<int, Row>& rows)
{
    QByteArray out = QByteArray("// ") + comment + "\nconstexpr BuiltInExerciseRow " + name + "[] = {\n";
    for (int n : order) {
        const Row& r = rows.at(n);
        out += "    {" + QByteArray::number(n) + ", " + literal(r.textKey) + ", " + literal(r.picture) + ", "
            + literal(r.group) + ", " + literal(r.primary) + ", " + literal(r.secondary) + "},\n";
    }
    return out + "};\n";
}

bool writeIfChanged(const QString& path, const QByteArray& content)
{
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == content)
        return true;
    existing.close();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size() || !out.commit())
        return fail(QStringLiteral("%1: cannot be written").arg(path));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("resources"), QStringLiteral("The resources folder."), QStringLiteral("dir")});
    parser.addOption({QStringLiteral("out"), QStringLiteral("The file to write."), QStringLiteral("file")});
    parser.process(app);
    if (!parser.isSet(QStringLiteral("resources")) || !parser.isSet(QStringLiteral("out"))) {
        fail(QStringLiteral("usage: tolvane-builtin-rows --resources <dir> --out <file.inc>"));
        return 2;
    }

    const QDir catalogue(QDir(parser.value(QStringLiteral("resources"))).filePath(QStringLiteral("catalogue")));
    std::vector<std::map<int, Row>> byTable(tables().size());
    std::map<int, Row> all;
    for (size_t i = 0; i < tables().size(); ++i) {
        if (!readTable(catalogue.filePath(tables()[i].fileName), tables()[i], byTable[i]))
            return 1;
        all.insert(byTable[i].begin(), byTable[i].end());
    }
    const auto pack = packWriteOrder(tables()[1].numbers);
    if (!pack)
        return 1;
    std::vector<int> update(tables()[0].numbers.begin(), tables()[0].numbers.end());
    update.insert(update.end(), pack->begin(), pack->end());
    update.insert(update.end(), tables()[2].numbers.begin(), tables()[2].numbers.end());

    QByteArray content("// Written by tolvane-builtin-rows from resources/catalogue at build time; do not edit.\n");
    content += array("kExercisePackRows", "The exercise pack, in its write order.", *pack, all);
    content += array("kCatalogueUpdateRows", "The catalogue text update: 1 to 70, the pack, 300 to 436.", update, all);
    return writeIfChanged(parser.value(QStringLiteral("out")), content) ? 0 : 1;
}
