#pragma once

#include "platform/ui/table/TableViewController.h"

// The choice of the interface language among the sixteen of LanguageTable. Nothing is stored until
// the user has confirmed twice; the choice takes effect at the next launch, which localizes the
// catalogue's built-in exercises anew.
class SettingsLanguageViewController : public platform::TableViewController
{
    Q_OBJECT
public:
    explicit SettingsLanguageViewController(platform::TableViewStyle style = platform::TableViewStyle::Grouped,
                                            QObject* owner = nullptr);

    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    bool shouldAutorotate() const override { return false; }

    int selectedIndex() const { return m_selectedIndex; }

    void changeLanguage();
    void alertLanguageChangeConfirmQuestion();
    void alertLanguageChnegeConfirmed();
    // What the confirmation stores: "LanguageChanged" YES, "AppleLanguages" [code], "Language" index.
    // False when the defaults could not be written.
    static bool storeLanguageChoice(int index);

    int tableViewNumberOfRowsInSection(platform::TableView*, int) override;
    platform::TableViewCell* tableViewCellForRowAtIndexPath(platform::TableView* table, const platform::IndexPath& path) override;
    QString tableViewTitleForFooterInSection(platform::TableView*, int) override;
    int tableViewHeightForFooterInSection(platform::TableView*, int) override;
    QWidget* tableViewViewForFooterInSection(platform::TableView*, int) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView* table, const platform::IndexPath& path) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    int m_selectedIndex = 0;
};
