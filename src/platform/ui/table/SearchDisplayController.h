#pragma once

#include "platform/ui/app/WeakDelegate.h"
#include "platform/ui/table/SearchDisplayDelegate.h"
#include "platform/ui/table/TableViewDataSource.h"
#include "platform/ui/table/TableViewDelegate.h"

#include <QObject>
#include <QPointer>

class QLabel;

namespace platform {

class SearchBar;
class TableView;
class ViewController;

// A search over a screen: when the search bar starts editing the search becomes active, the
// navigation bar hides (unless told not to) and the screen's content under the search bar is
// dimmed; once there is text, a results table with its own data source and delegate takes the
// dimmed area (with "No Results" when it is empty). Cancel, or a tap on the dimmed area, ends the
// search: the text goes, the navigation bar comes back. The screen's search bar and table stay
// where they are; the results lie over the screen's view below the search bar.
class SearchDisplayController : public QObject
{
    Q_OBJECT
public:
    // Belongs to the contents controller.
    SearchDisplayController(SearchBar* searchBar, ViewController* contentsController);
    ~SearchDisplayController() override;

    SearchBar* searchBar() const { return m_bar; }
    ViewController* searchContentsController() const { return m_contents; }
    // Made at the first use, plain.
    TableView* searchResultsTableView();
    TableViewDataSource* searchResultsDataSource() const { return m_resultsDataSource.get(); }
    void setSearchResultsDataSource(TableViewDataSource* dataSource);
    TableViewDelegate* searchResultsDelegate() const { return m_resultsDelegate.get(); }
    void setSearchResultsDelegate(TableViewDelegate* delegate);
    SearchDisplayDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(SearchDisplayDelegate* delegate) { m_delegate = delegate; }

    bool isActive() const { return m_active; }
    void setActive(bool active, bool animated);
    bool hidesNavigationBarDuringSearch() const { return m_hidesNavigationBar; }
    void setHidesNavigationBarDuringSearch(bool hides) { m_hidesNavigationBar = hides; }
    // Whether the results table is on screen (an active search with text).
    bool isShowingSearchResults() const;
    bool showsNoResults() const;

    // The user's tap on the dimmed area while there is no text.
    bool tapDimmedArea();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ensureOverlay();
    void placeOverlay();
    void textChanged(const QString& text);
    void showResults(bool shown);
    void refreshNoResults();

    QPointer<SearchBar> m_bar;
    QPointer<ViewController> m_contents;
    WeakDelegate<TableViewDataSource> m_resultsDataSource;
    WeakDelegate<TableViewDelegate> m_resultsDelegate;
    WeakDelegate<SearchDisplayDelegate> m_delegate;
    QPointer<QWidget> m_overlay;
    QWidget* m_dim = nullptr;
    QPointer<TableView> m_results;
    QLabel* m_noResults = nullptr;
    bool m_active = false;
    bool m_hidesNavigationBar = true;
    bool m_hidNavigationBar = false;
};

} // namespace platform
