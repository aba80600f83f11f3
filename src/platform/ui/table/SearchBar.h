#pragma once

#include "platform/ui/app/WeakDelegate.h"
#include "platform/ui/table/SearchBarDelegate.h"

#include <QColor>
#include <QWidget>

class QAbstractButton;
class QLineEdit;

namespace platform {

// A search field on a bar, with a Cancel button that a search shows. The field is a QLineEdit
// (searchField()); the keyboard's return key is the Search button. The user's actions are plain
// methods (tapSearchField, typeText, tapSearchButton, tapCancelButton) that the widgets call too;
// the delegate hears of them, and a search display controller listens through the signals.
class SearchBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int barHeight = 44;

    explicit SearchBar(QWidget* parent = nullptr);

    QString text() const;
    // The program's change: no delegate call.
    void setText(const QString& text);
    QString placeholder() const;
    void setPlaceholder(const QString& placeholder);
    QColor barTintColor() const { return m_barTint; }
    void setBarTintColor(const QColor& color);
    bool showsCancelButton() const { return m_showsCancel; }
    void setShowsCancelButton(bool shows, bool animated = false);
    SearchBarDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(SearchBarDelegate* delegate) { m_delegate = delegate; }
    QLineEdit* searchField() const { return m_field; }
    QAbstractButton* cancelButton() const { return m_cancel; }

    bool isFirstResponder() const { return m_editing; }
    // Starts editing (the keyboard comes up) unless the delegate refuses; true when editing.
    bool becomeFirstResponder();
    // Ends editing (the keyboard goes).
    bool resignFirstResponder();

    // The user's actions.
    bool tapSearchField();
    // Types the text key by key into the field, editing first if needed.
    void typeText(const QString& text);
    void tapDeleteKey();
    void clearText(); // the field's clear button
    bool tapSearchButton();
    bool tapCancelButton();

    QSize sizeHint() const override;

signals:
    void editingBegan();
    void editingEnded();
    void textChangedByUser(const QString& text);
    void searchButtonClicked();
    void cancelButtonClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void beginEditing();
    void endEditing();
    void userEdited(const QString& text);
    void relayout();

    QLineEdit* m_field = nullptr;
    QAbstractButton* m_cancel = nullptr;
    WeakDelegate<SearchBarDelegate> m_delegate;
    QColor m_barTint = QColor(201, 201, 206);
    bool m_showsCancel = false;
    bool m_editing = false;
};

} // namespace platform
