/*
 * Shows one switch for each requested type and direction and turns the user's taps into a single
 * answer. The state lives in m_rows, filled in the constructor; the tap methods change it and
 * refresh copies it to the switches, the "Turn All" title and the Allow button, so the logic works
 * before the view is loaded. Every way out, the destructor included, goes through finish, which
 * calls the callback at most once.
 */
#include "platform/services/HealthPermissionViewController.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Switch.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace platform {
namespace {

// These heights serve both the layout in viewDidLoad and the sum in preferredHeight; change them
// in one place only, or the sheet's size no longer fits its rows.
constexpr int kRowHeight = 44;
constexpr int kHeaderHeight = 38;
constexpr int kIntroHeight = 76;
constexpr int kHeadingHeight = 38;
const QColor kGroupedBackground(239, 239, 244);
const QColor kSeparator(200, 199, 204);

// Falls back to a fixed blue while there is no main window, as can happen before the application
// has a root screen.
QColor tint() { return Window::main() ? Window::main()->tintColor() : QColor(0, 122, 255); }

QFont pixelFont(int size, bool bold = false)
{
    QFont f;
    f.setPixelSize(size);
    f.setBold(bold);
    return f;
}


QLabel* sectionHeader(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text.toUpper(), parent);
    label->setFont(pixelFont(13));
    label->setWordWrap(true);
    label->setContentsMargins(15, 14, 15, 6);
    label->setMinimumHeight(kHeaderHeight);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(109, 109, 114));
    label->setPalette(palette);
    return label;
}

} // namespace

// A type asked for in both directions gets two rows, told apart by the share flag. All rows start
// switched off, so nothing is allowed unless the user turns it on.
HealthPermissionViewController::HealthPermissionViewController(const HealthPermissionRequest& request, Done done,
                                                               QObject* owner)
    : ViewController(owner)
    , m_request(request)
    , m_done(std::move(done))
{
    for (HealthType t : request.shareTypes)
        m_rows.append({t, true});
    for (HealthType t : request.readTypes)
        m_rows.append({t, false});
    // A phone's bar has no room for the title between its two buttons; the sheet shows it above the text.
    if (Device::current().isPad())
        setTitle(uiText("HealthAccess", "Health Access"));
    auto* dontAllow = new BarButtonItem(uiText("HealthDontAllow", "Don't Allow"), BarButtonItemStyle::Plain, this);
    connect(dontAllow, &BarButtonItem::triggered, this, [this] { tapDontAllow(); });
    m_allow = new BarButtonItem(uiText("HealthAllow", "Allow"), BarButtonItemStyle::Done, this);
    connect(m_allow, &BarButtonItem::triggered, this, [this] { tapAllow(); });
    navigationItem()->setLeftBarButtonItem(dontAllow);
    navigationItem()->setRightBarButtonItem(m_allow);
    // No switch or "Turn All" button exists yet, so this only disables Allow. It must follow the
    // creation of m_allow, which refresh uses without a null check.
    refresh();
}

// After Allow or Don't Allow this does nothing, since finish has already given the callback away.
HealthPermissionViewController::~HealthPermissionViewController()
{
    // Gone without an answer: the types stay unanswered.
    finish(std::nullopt);
}

InterfaceOrientationMask HealthPermissionViewController::supportedInterfaceOrientations() const
{
    return Device::current().isPad() ? orientation::all() : InterfaceOrientationMask(InterfaceOrientationFlag::Portrait);
}

// Adds up the fixed heights; a section without types adds nothing. With two types to write and one
// to read, a tablet needs 44 + 76 + 44 for the top, 38 + 88 and 38 + 44 for the sections and 16 at
// the end, 388 in all; a phone adds 38 for its heading, 426. Longer wrapped texts can need more,
// which the scroll area takes up.
int HealthPermissionViewController::preferredHeight() const
{
    int height = 44 + kIntroHeight + kRowHeight; // bar, text, "Turn All"
    if (!Device::current().isPad())
        height += kHeadingHeight;
    for (bool share : {true, false}) {
        const qsizetype n = share ? m_request.shareTypes.size() : m_request.readTypes.size();
        if (n > 0)
            height += kHeaderHeight + int(n) * kRowHeight;
    }
    return height + 16;
}

// Builds a scroll area around one column: heading (phone only), introduction, "Turn All" row and
// the two sections.
void HealthPermissionViewController::viewDidLoad()
{
    auto* layout = new QVBoxLayout(view());
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(view());
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A slim indicator, as the platform's scrolling lists show, rather than a desktop scroll bar.
    scroll->verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { width: 5px; background: transparent; margin: 2px 1px 2px 0; }"
        "QScrollBar::handle:vertical { background: rgba(0, 0, 0, 90); border-radius: 2px; min-height: 30px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }"));
    layout->addWidget(scroll);

    // Made without a parent because setWidget, further down, hands it to the scroll area.
    auto* content = new QWidget;
    content->setAutoFillBackground(true);
    QPalette palette = content->palette();
    palette.setColor(QPalette::Window, kGroupedBackground);
    content->setPalette(palette);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(0);

    const QString app = QCoreApplication::applicationName();
    if (!Device::current().isPad()) {
        auto* heading = new QLabel(uiText("HealthAccess", "Health Access"), content);
        heading->setAlignment(Qt::AlignCenter);
        heading->setFont(pixelFont(20, true));
        heading->setContentsMargins(20, 14, 20, 0);
        heading->setMinimumHeight(kHeadingHeight);
        column->addWidget(heading);
    }
    auto* intro = new QLabel(uiText("HealthAccessIntro", "“%@” would like to access and update your Health data in "
                                                         "the categories below.")
                                 .replace(QLatin1String("%@"), app),
                             content);
    intro->setObjectName(QStringLiteral("HealthAccessIntro"));
    intro->setWordWrap(true);
    intro->setAlignment(Qt::AlignCenter);
    intro->setFont(pixelFont(15));
    intro->setContentsMargins(20, 14, 20, 10);
    intro->setMinimumHeight(kIntroHeight);
    column->addWidget(intro);

    // The platform's own button, so that nothing under an alert can press it for an assistive tool.
    auto* turnAllRow = new QWidget(content);
    // The style sheet selects by this name, so the background and border lines apply to the row
    // and not to the widgets inside it.
    turnAllRow->setObjectName(QStringLiteral("HealthTurnAllRow"));
    turnAllRow->setAttribute(Qt::WA_StyledBackground);
    turnAllRow->setFixedHeight(kRowHeight);
    turnAllRow->setStyleSheet(QStringLiteral("#HealthTurnAllRow { background: white; border-top: 1px solid %1; "
                                             "border-bottom: 1px solid %1; }")
                                  .arg(kSeparator.name()));
    auto* turnAllLine = new QHBoxLayout(turnAllRow);
    turnAllLine->setContentsMargins(13, 0, 15, 0);
    m_turnAll = new Button(ButtonType::Custom, turnAllRow);
    m_turnAll->setTitleFont(pixelFont(17));
    m_turnAll->setTitleColor(tint());
    m_turnAll->setCursor(Qt::PointingHandCursor);
    turnAllLine->addWidget(m_turnAll);
    turnAllLine->addStretch(1);
    connect(m_turnAll, &Button::clicked, this, [this] { tapTurnAllCategories(); });
    column->addWidget(turnAllRow);

    addSection(content, uiText("HealthAllowWrite", "Allow “%@” to write data:").replace(QLatin1String("%@"), app),
               m_request.shareTypes, true);
    addSection(content, uiText("HealthAllowRead", "Allow “%@” to read data:").replace(QLatin1String("%@"), app),
               m_request.readTypes, false);
    // Takes the spare height, so the rows stay together at the top when the sheet is taller than
    // its content.
    column->addStretch(1);
    scroll->setWidget(content);
    // The switches exist only from here on; this shows them the state the rows already have and
    // gives the "Turn All" button its first title.
    refresh();
}

// Adds a header and one line per type, and ties each switch to its entry in m_rows. An empty list
// adds nothing, not even the header.
void HealthPermissionViewController::addSection(QWidget* content, const QString& header, const QList<HealthType>& types,
                                                bool share)
{
    if (types.isEmpty())
        return;
    // Relies on viewDidLoad having given the content a QVBoxLayout; with another layout class this
    // unchecked cast would be invalid.
    auto* column = static_cast<QVBoxLayout*>(content->layout());
    column->addWidget(sectionHeader(header, content));
    for (int i = 0; i < types.size(); ++i) {
        auto* line = new QWidget(content);
        line->setFixedHeight(kRowHeight);
        line->setObjectName(QStringLiteral("HealthPermissionRow"));
        line->setAttribute(Qt::WA_StyledBackground);
        // Each line draws its bottom border and only the first adds one on top, so neighbouring
        // lines share a single separator.
        const QString top = i == 0 ? QStringLiteral("border-top: 1px solid %1;").arg(kSeparator.name()) : QString();
        line->setStyleSheet(QStringLiteral("#HealthPermissionRow { background: white; border-bottom: 1px solid %1; %2 }")
                                .arg(kSeparator.name(), top));
        auto* h = new QHBoxLayout(line);
        h->setContentsMargins(15, 0, 15, 0);
        auto* name = new QLabel(healthTypeDisplayName(types[i]), line);
        name->setFont(pixelFont(17));
        h->addWidget(name, 1);
        auto* toggle = new Switch(line);
        toggle->setFixedSize(Switch::defaultSize());
        // A type can be in both sections: the section tells the two switches apart.
        QString section = header;
        // The header ends in a colon of its own; without this cut the accessible name would have
        // two between the section and the type.
        if (section.endsWith(QLatin1Char(':')))
            section.chop(1);
        toggle->setAccessibleName(QStringLiteral("%1: %2").arg(section, healthTypeDisplayName(types[i])));
        h->addWidget(toggle);
        const HealthType type = types[i];
        // The handler ignores the switch's own value: tapSwitch flips the row and refresh writes
        // the result back, so the row stays the one source of the state.
        connect(toggle, &Switch::valueChanged, this, [this, type, share] { tapSwitch(type, share); });
        if (Row* r = row(type, share))
            r->toggle = toggle;
        column->addWidget(line);
    }
}

// The pointer leads into m_rows and stays good because rows are appended in the constructor only.
// Null means the type was not requested in that direction.
HealthPermissionViewController::Row* HealthPermissionViewController::row(HealthType type, bool share)
{
    for (Row& r : m_rows)
        if (r.type == type && r.share == share)
            return &r;
    return nullptr;
}

const HealthPermissionViewController::Row* HealthPermissionViewController::row(HealthType type, bool share) const
{
    return const_cast<HealthPermissionViewController*>(this)->row(type, share);
}

// Changes nothing once the sheet is answered, so the state that was reported cannot move
// afterwards.
bool HealthPermissionViewController::tapSwitch(HealthType type, bool share)
{
    Row* r = row(type, share);
    if (!r || isAnswered())
        return false;
    r->on = !r->on;
    refresh();
    return true;
}

// Switches everything off only when everything is on; a mixed state goes to all on. With two of
// three rows on, the first tap turns on the third and the next one turns off all three.
void HealthPermissionViewController::tapTurnAllCategories()
{
    if (isAnswered())
        return;
    const bool allOn = std::all_of(m_rows.begin(), m_rows.end(), [](const Row& r) { return r.on; });
    for (Row& r : m_rows)
        r.on = !allOn;
    refresh();
}

bool HealthPermissionViewController::tapAllow()
{
    if (!isAllowEnabled())
        return false;
    HealthPermissionAnswer answer;
    // Only rows that are on enter the answer; a requested type missing from its set counts as
    // refused.
    for (const Row& r : m_rows)
        if (r.on)
            (r.share ? answer.shareAllowed : answer.readAllowed).insert(r.type);
    finish(answer);
    return true;
}

// Reports an empty answer, not a missing one: every requested type is then refused and remembered
// as such, whereas no answer would have them asked about again.
void HealthPermissionViewController::tapDontAllow()
{
    if (!isAnswered())
        finish(HealthPermissionAnswer {});
}

QStringList HealthPermissionViewController::writeTitles() const
{
    QStringList titles;
    for (HealthType t : m_request.shareTypes)
        titles << healthTypeDisplayName(t);
    return titles;
}

QStringList HealthPermissionViewController::readTitles() const
{
    QStringList titles;
    for (HealthType t : m_request.readTypes)
        titles << healthTypeDisplayName(t);
    return titles;
}

// Also false for a type that has no row in that direction.
bool HealthPermissionViewController::isSwitchOn(HealthType type, bool share) const
{
    const Row* r = row(type, share);
    return r && r->on;
}

bool HealthPermissionViewController::isAllowEnabled() const
{
    return !isAnswered() && std::any_of(m_rows.begin(), m_rows.end(), [](const Row& r) { return r.on; });
}

QString HealthPermissionViewController::turnAllCategoriesTitle() const
{
    // all_of is true for an empty list, so the extra check keeps the title at "On" when there are
    // no rows.
    const bool allOn = !m_rows.isEmpty() && std::all_of(m_rows.begin(), m_rows.end(), [](const Row& r) { return r.on; });
    return allOn ? uiText("HealthTurnAllOff", "Turn All Categories Off") : uiText("HealthTurnAllOn", "Turn All Categories On");
}

// Copies state one way, from the rows to the controls. Call it after every change to m_rows. The
// switches and the button may be missing, before viewDidLoad or after their view is gone.
void HealthPermissionViewController::refresh()
{
    for (const Row& r : m_rows)
        if (r.toggle)
            r.toggle->setOn(r.on);
    if (m_turnAll) {
        m_turnAll->setTitle(turnAllCategoriesTitle());
        // The two titles differ in width, so the layout has to ask for the button's size again.
        m_turnAll->updateGeometry();
    }
    m_allow->setEnabled(isAllowEnabled());
}

// Calls the callback for the first answer and ignores later ones.
void HealthPermissionViewController::finish(std::optional<HealthPermissionAnswer> answer)
{
    if (!m_done)
        return;
    // The callback may dismiss this sheet, so it is moved to a local and runs last, with no member
    // used after it. The member is set to null explicitly because a moved-from std::function need
    // not be empty, and isAnswered depends on it.
    Done done = std::move(m_done);
    m_done = nullptr;
    if (m_allow)
        m_allow->setEnabled(false);
    done(answer);
}

} // namespace platform
