#pragma once

#include "platform/ui/table/TableViewController.h"

#include <QList>
#include <QPointer>

class ImageGallery;

namespace platform {
class AlertController;
class Button;
class PopoverController;
class TableViewCell;
} // namespace platform

// The page of one extra: its picture with the install button, name, description, screenshots and
// note, one row each. On the personal plan's page the name and the description open the
// questionnaire, whose six answers the installation needs. An installation that did not succeed
// is said in the status bar; a success changes nothing on the page, so an extra can be installed
// again.
class ExtrasDetailViewController : public platform::TableViewController
{
    Q_OBJECT
public:
    enum Row { PictureRow, NameRow, DescriptionRow, ScreenshotRow, NoteRow, RowCount };
    static constexpr int kPictureRowHeight = 75;
    static constexpr int kNameRowHeight = 55;
    static constexpr int kScreenshotRowHeight = 360;
    static const QStringList& questionnaireKeys(); // "Question1Gender" ... "Question6Frequency"

    explicit ExtrasDetailViewController(platform::TableViewStyle style = platform::TableViewStyle::Grouped,
                                        QObject* owner = nullptr);

    QString extraId() const { return m_extraId; }
    void setExtraId(const QString& extraId) { m_extraId = extraId; }

    // Builds the five rows for extraId anew.
    void setUpView();
    // setUpView, then the rows shown again: the tablet's one page showing another extra.
    void reloadTable();

    // The install button's action.
    void install();
    // The questionnaire, presented modally from the page's navigation stack.
    void alertPersonalWorkout();

    platform::TableViewCell* cell(Row row) const;
    platform::Button* installButton() const;
    ImageGallery* imageGallery() const;
    QString note() const { return m_note; }
    platform::PopoverController* popoverController() const;

    // A text row's height for the height its text needs: 64 below 44, else 20 more.
    static int textRowHeight(int textHeight);
    // The height a text needs in "HelveticaNeue" 18 over a width.
    static int textHeight(const QString& text, int width);

    int tableViewNumberOfRowsInSection(platform::TableView*, int section) override;
    platform::TableViewCell* tableViewCellForRowAtIndexPath(platform::TableView*, const platform::IndexPath& path) override;
    int tableViewHeightForRowAtIndexPath(platform::TableView*, const platform::IndexPath& path) override;
    void tableViewWillDisplayCellForRowAtIndexPath(platform::TableView*, platform::TableViewCell* cell,
                                                   const platform::IndexPath&) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView* table, const platform::IndexPath& path) override;

    // The Extras screens' orientations: portrait on a phone, either landscape on a tablet.
    static platform::InterfaceOrientationMask orientations();
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    bool shouldAutorotate() const override { return false; }

protected:
    void viewDidLoad() override;

private:
    bool isPersonalWorkout() const;
    int pageWidth();
    platform::TableViewCell* makeRow(const QString& text, const QFont& font);
    void openQuestionnaire();

    QString m_extraId;
    QString m_note;
    QList<QPointer<platform::TableViewCell>> m_cells;
    QPointer<platform::Button> m_installButton;
    QPointer<ImageGallery> m_imageGallery;
    QPointer<platform::PopoverController> m_popoverController;
    QPointer<platform::AlertController> m_alert;
};
