#pragma once

#include <QString>

namespace platform {

class SearchBar;

// Told of the user's work in a search bar. Every hook is optional.
class SearchBarDelegate
{
public:
    virtual ~SearchBarDelegate() = default;

    virtual bool searchBarShouldBeginEditing(SearchBar*) { return true; }
    virtual void searchBarTextDidBeginEditing(SearchBar*) {}
    virtual void searchBarTextDidEndEditing(SearchBar*) {}
    // The user changed the text (typing, deleting, the clear button); not the program's setText.
    virtual void searchBarTextDidChange(SearchBar*, const QString& text) { Q_UNUSED(text) }
    virtual void searchBarSearchButtonClicked(SearchBar*) {}
    virtual void searchBarCancelButtonClicked(SearchBar*) {}
};

} // namespace platform
