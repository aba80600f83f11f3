#pragma once

#include <QLineEdit>

namespace platform {

// The text field of a search bar: the magnifier drawn at its start (a picture, not a button) and
// a clear button named for accessibility.
class SearchField : public QLineEdit
{
    Q_OBJECT
public:
    explicit SearchField(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace platform
