#pragma once

#include "core/widgets/PKHPickerContainerView.h"
#include "platform/ui/controls/PickerViewDataSource.h"
#include "platform/ui/controls/PickerViewDelegate.h"
#include "platform/ui/presentation/PopoverControllerDelegate.h"
#include "platform/ui/table/TableViewController.h"

#include <QPointer>
#include <QStringList>

namespace platform {
class AlertController;
class PopoverController;
class UserDefaults;
class ViewController;
} // namespace platform

// The personal plan's questionnaire: six questions, each answered in a one-column picker that
// slides up (over the whole screen on a phone, in a popover that refuses outside taps on a
// tablet). Done stores the picked option's index under the question's key at once; Save closes
// the screen once all six are answered; Cancel forgets all six. It never makes the plan itself.
class PersonalWorkoutViewController : public platform::TableViewController,
                                      public platform::PickerViewDataSource,
                                      public platform::PickerViewDelegate,
                                      public platform::PopoverControllerDelegate
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 70;
    static constexpr int kPickerContentWidth = 320;
    static constexpr int kPickerContentHeight = 260;

    // Grouped, whatever style is asked for.
    explicit PersonalWorkoutViewController(
        platform::TableViewStyle style = platform::TableViewStyle::Grouped, QObject* owner = nullptr);
    ~PersonalWorkoutViewController() override;

    int selectedRow() const { return m_selectedRow; }
    // The picker while it is shown, else none; on a tablet its popover.
    PKHPickerContainerView* pickerView() const { return m_pickerView; }
    platform::PopoverController* popoverController() const { return m_popoverController; }
    // The option texts of a question, as the picker lists them.
    QStringList optionsOf(int question) const { return m_options.value(question); }
    // Height of the header or footer for a text at a width.
    static int sectionTextHeight(const QString& text, int width);

    void done();
    void cancel();
    void showPicker();
    void doneButtonPressed();
    void cancelButtonPressed();

    int tableViewNumberOfRowsInSection(platform::TableView*, int section) override;
    platform::TableViewCell* tableViewCellForRowAtIndexPath(platform::TableView* table,
                                                            const platform::IndexPath& path) override;
    int tableViewHeightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override { return kRowHeight; }
    int tableViewHeightForHeaderInSection(platform::TableView*, int section) override;
    int tableViewHeightForFooterInSection(platform::TableView*, int section) override;
    QWidget* tableViewViewForHeaderInSection(platform::TableView*, int section) override;
    QWidget* tableViewViewForFooterInSection(platform::TableView*, int section) override;
    void tableViewWillDisplayCellForRowAtIndexPath(platform::TableView*, platform::TableViewCell* cell,
                                                   const platform::IndexPath&) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView* table, const platform::IndexPath& path) override;
    void tableViewAccessoryButtonTappedForRowWithIndexPath(platform::TableView*, const platform::IndexPath& path) override;

    int numberOfComponentsInPickerView(platform::PickerView*) override { return 1; }
    int pickerViewNumberOfRowsInComponent(platform::PickerView*, int component) override;
    QString pickerViewTitleForRowForComponent(platform::PickerView*, int row, int component) override;

    bool popoverControllerShouldDismissPopover(platform::PopoverController*) override { return false; }

    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    bool shouldAutorotate() const override { return false; }
    platform::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override;

protected:
    void viewDidLoad() override;

private:
    void closePicker();
    void showMessage(const QString& title, const QString& message);
    // Dismisses the stack that holds the questionnaire: presented, or in a popover.
    void close();
    QWidget* sectionLabel(const QString& text);
    int sectionHeight(const QString& text);

    platform::UserDefaults& m_settings;
    QList<QStringList> m_options;
    int m_selectedRow = 0;
    QPointer<PKHPickerContainerView> m_pickerView;
    QPointer<platform::PopoverController> m_popoverController;
    QPointer<platform::ViewController> m_pickerContentViewController;
    QPointer<platform::AlertController> m_alert;
};
