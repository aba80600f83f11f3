#pragma once

#include <QString>

namespace platform {

class SearchDisplayController;
class TableView;

// Told of a search's course: its beginning and end, the results table being made, shown and
// hidden, and each change of the search text. Every hook is optional.
class SearchDisplayDelegate
{
public:
    virtual ~SearchDisplayDelegate() = default;

    virtual void searchDisplayControllerWillBeginSearch(SearchDisplayController*) {}
    virtual void searchDisplayControllerDidBeginSearch(SearchDisplayController*) {}
    virtual void searchDisplayControllerWillEndSearch(SearchDisplayController*) {}
    virtual void searchDisplayControllerDidEndSearch(SearchDisplayController*) {}
    virtual void searchDisplayControllerDidLoadSearchResultsTableView(SearchDisplayController*, TableView*) {}
    virtual void searchDisplayControllerWillShowSearchResultsTableView(SearchDisplayController*, TableView*) {}
    virtual void searchDisplayControllerDidHideSearchResultsTableView(SearchDisplayController*, TableView*) {}
    // The text changed: filter here; true reloads the results table.
    virtual bool searchDisplayControllerShouldReloadTableForSearchString(SearchDisplayController*, const QString& text)
    {
        Q_UNUSED(text)
        return true;
    }
};

} // namespace platform
