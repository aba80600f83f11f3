#pragma once

#include <QColor>
#include <QWidget>

namespace platform {

// A row of dots, one per page, the current one marked. A click on the right of the current dot
// turns to the next page, on the left to the previous one, and emits valueChanged; setCurrentPage()
// is the program's and emits nothing. To accessibility a slider: "page 2 of 5".
class PageControl : public QWidget
{
    Q_OBJECT
public:
    static constexpr int defaultHeight = 37;

    explicit PageControl(QWidget* parent = nullptr);

    int numberOfPages() const { return m_pages; }
    void setNumberOfPages(int pages);
    int currentPage() const { return m_current; }
    void setCurrentPage(int page);
    bool hidesForSinglePage() const { return m_hidesForSingle; }
    void setHidesForSinglePage(bool hides);
    void setPageIndicatorTintColor(const QColor& color);
    void setCurrentPageIndicatorTintColor(const QColor& color);

    // The user's tap beside the current dot: forward (true) or back; false at the end.
    bool turnPage(bool forward);
    QString pageText() const;

    QSize sizeHint() const override;

signals:
    void valueChanged(int page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointF dotCentre(int page) const;

    int m_pages = 0;
    int m_current = 0;
    bool m_hidesForSingle = false;
    QColor m_dot = QColor(199, 199, 204);
    QColor m_currentDot = QColor(90, 90, 95);
};

} // namespace platform
