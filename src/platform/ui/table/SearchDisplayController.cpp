/*
 * Runs a search on top of a screen: signals of the search bar lead to setActive and textChanged,
 * which build and steer an overlay laid over the contents controller's view. The overlay holds two
 * layers of the same size, the dimmed area and the results table, and showResults decides which
 * one is seen. An event filter keeps the overlay under the bar when the view or the bar changes
 * its geometry. Delegate hooks run in the middle of these steps and may delete objects, so weak
 * pointers are checked before the work goes on.
 */
#include "platform/ui/table/SearchDisplayController.h"

#include "platform/ui/presentation/ModalLayer.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/ViewController.h"
#include "platform/ui/table/SearchBar.h"
#include "platform/ui/table/SearchDisplayDelegate.h"
#include "platform/ui/table/TableView.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <functional>

namespace platform {
namespace {

// The screen's content, dimmed while a search has no text; a tap ends the search.
class DimmedArea : public QWidget
{
public:
    DimmedArea(QWidget* parent, std::function<void()> tapped)
        : QWidget(parent)
        , m_tapped(std::move(tapped))
    {
        setAccessibleName(uiText("CancelSearch", "Cancel search"));
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0, 0, 0, 102)); }
    // Accepted so that the release comes to this widget too and the press does not go on to its
    // parent.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        event->accept();
        // A release outside the area calls the tap off.
        if (rect().contains(event->position().toPoint()))
            m_tapped();
    }

private:
    std::function<void()> m_tapped;
};

} // namespace

SearchDisplayController::SearchDisplayController(SearchBar* searchBar, ViewController* contentsController)
    : QObject(contentsController)
    , m_bar(searchBar)
    , m_contents(contentsController)
{
    if (!searchBar)
        return;
    connect(searchBar, &SearchBar::editingBegan, this, [this] { setActive(true, true); });
    connect(searchBar, &SearchBar::textChangedByUser, this, &SearchDisplayController::textChanged);
    connect(searchBar, &SearchBar::cancelButtonClicked, this, [this] { setActive(false, true); });
    searchBar->installEventFilter(this);
}

SearchDisplayController::~SearchDisplayController() = default;

TableView* SearchDisplayController::searchResultsTableView()
{
    ensureOverlay();
    return m_results;
}

// May be called before the table exists: the weak member keeps the data source until ensureOverlay
// hands it on.
void SearchDisplayController::setSearchResultsDataSource(TableViewDataSource* dataSource)
{
    m_resultsDataSource = dataSource;
    if (m_results)
        m_results->setDataSource(dataSource);
}

void SearchDisplayController::setSearchResultsDelegate(TableViewDelegate* delegate)
{
    m_resultsDelegate = delegate;
    if (m_results)
        m_results->setDelegate(delegate);
}

// Builds the overlay once, as a child of the screen's view, which therefore deletes it; later
// calls return at the first test.
void SearchDisplayController::ensureOverlay()
{
    if (m_overlay || !m_contents)
        return;
    QWidget* host = m_contents->view();
    m_overlay = new QWidget(host);
    m_overlay->setObjectName(QStringLiteral("SearchResults"));
    m_overlay->hide();
    // Dimmed or showing results, it takes the list under it from the mouse and from assistive tools.
    ModalLayer::setModal(m_overlay, true);
    ModalLayer::setCancelAction(m_overlay, [this] { return m_bar && m_bar->tapCancelButton(); });
    m_dim = new DimmedArea(m_overlay, [this] { tapDimmedArea(); });
    m_results = new TableView(TableViewStyle::Plain, m_overlay);
    m_results->setObjectName(QStringLiteral("searchResultsTableView"));
    m_results->setAccessibleName(uiText("SearchResults", "Search results"));
    m_results->setDataSource(m_resultsDataSource.get());
    m_results->setDelegate(m_resultsDelegate.get());
    m_results->hide();
    // A child of the table, so it can only be seen together with the results; the mouse goes
    // through it to the table.
    m_noResults = new QLabel(uiText("NoResults", "No Results"), m_results);
    m_noResults->setAlignment(Qt::AlignCenter);
    m_noResults->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont f = m_noResults->font();
    f.setPixelSize(20);
    f.setBold(true);
    m_noResults->setFont(f);
    m_noResults->setStyleSheet(QStringLiteral("color: #8e8e93;"));
    m_noResults->hide();
    // Whoever reloads the table, the label is worked out again from the new row counts.
    connect(m_results, &TableView::reloaded, this, &SearchDisplayController::refreshNoResults);
    host->installEventFilter(this);
    // Told last, when the table is complete and the hook can set it up.
    if (SearchDisplayDelegate* d = m_delegate.get())
        d->searchDisplayControllerDidLoadSearchResultsTableView(this, m_results);
}

void SearchDisplayController::placeOverlay()
{
    if (!m_overlay || !m_contents)
        return;
    QWidget* host = m_overlay->parentWidget();
    int top = 0;
    // The overlay starts at the bar's lower edge: in a view 480 high with a 44 high bar at its
    // top, it gets y 44 and height 436. mapTo needs an ancestor, so a bar elsewhere leaves the top
    // at 0.
    if (m_bar && !m_bar->isHidden() && host->isAncestorOf(m_bar))
        top = std::clamp(m_bar->mapTo(host, QPoint(0, m_bar->height())).y(), 0, host->height());
    m_overlay->setGeometry(0, top, host->width(), host->height() - top);
    m_dim->setGeometry(m_overlay->rect());
    m_results->setGeometry(m_overlay->rect());
    m_noResults->setGeometry(0, 0, m_results->width(), std::min(m_results->height(), 160));
}

bool SearchDisplayController::eventFilter(QObject* watched, QEvent* event)
{
    // Only watched, never swallowed. An inactive search needs no placing, because setActive places
    // the overlay when it begins.
    if (m_active && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        placeOverlay();
    return QObject::eventFilter(watched, event);
}

void SearchDisplayController::setActive(bool active, bool animated)
{
    if (active == m_active || !m_bar || !m_contents)
        return;
    QPointer<SearchDisplayController> self(this);
    SearchDisplayDelegate* d = m_delegate.get();
    if (active) {
        // Comes before the will-begin hook, so that the hook finds the results table made.
        ensureOverlay();
        if (d)
            d->searchDisplayControllerWillBeginSearch(this);
        if (!self)
            return;
        // Set before the bars move, so that the resizes they cause already place the overlay anew.
        m_active = true;
        NavigationController* nav = m_contents->navigationController();
        // Only a bar that is showing is hidden, and the flag remembers it: a bar the screen had
        // hidden itself stays hidden after the search.
        if (m_hidesNavigationBar && nav && !nav->isNavigationBarHidden()) {
            nav->setNavigationBarHidden(true, animated);
            m_hidNavigationBar = true;
        }
        // The search bar heads the screen's table: the table goes back to its top.
        for (QWidget* w = m_bar->parentWidget(); w; w = w->parentWidget())
            if (auto* table = qobject_cast<TableView*>(w); table && table->tableHeaderView() == m_bar) {
                table->setContentOffset(QPoint(0, 0));
                break;
            }
        m_bar->setShowsCancelButton(true, animated);
        // Placed only now, since the steps above can move the search bar.
        placeOverlay();
        m_overlay->show();
        m_overlay->raise();
        showResults(!m_bar->text().isEmpty());
        // Fetched again, as the delegate may have changed or gone during the calls above.
        if ((d = m_delegate.get()))
            d->searchDisplayControllerDidBeginSearch(this);
        return;
    }
    if (d)
        d->searchDisplayControllerWillEndSearch(this);
    if (!self)
        return;
    // Cleared first, so that a nested setActive(false) from the calls below returns at once.
    m_active = false;
    m_bar->setText(QString());
    m_bar->resignFirstResponder();
    if (!self || !m_bar)
        return;
    m_bar->setShowsCancelButton(false, animated);
    // With the search inactive this hides the dimmed area as well as the table.
    showResults(false);
    if (m_overlay)
        m_overlay->hide();
    if (m_hidNavigationBar) {
        m_hidNavigationBar = false;
        if (NavigationController* nav = m_contents ? m_contents->navigationController() : nullptr)
            nav->setNavigationBarHidden(false, animated);
    }
    if ((d = m_delegate.get()))
        d->searchDisplayControllerDidEndSearch(this);
}

void SearchDisplayController::textChanged(const QString& text)
{
    if (!m_active)
        setActive(true, true);
    // Still inactive when the bar or the contents controller is gone.
    if (!m_active)
        return;
    if (text.isEmpty()) {
        showResults(false);
        return;
    }
    SearchDisplayDelegate* d = m_delegate.get();
    QPointer<SearchDisplayController> self(this);
    // A delegate that answers false keeps the old rows for now; the table is shown all the same.
    const bool reload = !d || d->searchDisplayControllerShouldReloadTableForSearchString(this, text);
    if (!self || !m_results)
        return;
    if (reload)
        m_results->reloadData();
    showResults(true);
}

void SearchDisplayController::showResults(bool shown)
{
    if (!m_results)
        return;
    // isHidden tells the table's own state, even while the overlay around it is not on screen.
    const bool was = !m_results->isHidden();
    // The show and hide hooks are for real changes only; the dimming and the label are still
    // brought up to date.
    if (shown == was) {
        m_dim->setVisible(m_active && !shown);
        refreshNoResults();
        return;
    }
    SearchDisplayDelegate* d = m_delegate.get();
    if (shown && d)
        d->searchDisplayControllerWillShowSearchResultsTableView(this, m_results);
    if (!m_results)
        return;
    m_results->setVisible(shown);
    m_dim->setVisible(m_active && !shown);
    if (shown)
        m_results->raise();
    refreshNoResults();
    if (!shown && (d = m_delegate.get()))
        d->searchDisplayControllerDidHideSearchResultsTableView(this, m_results);
}

void SearchDisplayController::refreshNoResults()
{
    // If the table still has to load, the count below loads it and its reloaded signal enters here
    // once more.
    if (!m_results || !m_noResults)
        return;
    bool empty = true;
    for (int s = 0; empty && s < m_results->numberOfSections(); ++s)
        empty = m_results->numberOfRowsInSection(s) == 0;
    m_noResults->setVisible(empty && !m_results->isHidden());
    m_noResults->raise();
}

bool SearchDisplayController::isShowingSearchResults() const
{
    return m_active && m_results && !m_results->isHidden();
}

bool SearchDisplayController::showsNoResults() const { return isShowingSearchResults() && !m_noResults->isHidden(); }

bool SearchDisplayController::tapDimmedArea()
{
    if (!m_active || isShowingSearchResults() || !m_bar)
        return false;
    return m_bar->tapCancelButton();
}

} // namespace platform
