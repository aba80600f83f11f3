/*
 * Fills the view once it has loaded, with a background and a centred label that the layout keeps
 * as large as the view's contents area.
 */
#include "core/shell/PlaceholderRootViewController.h"

#include "core/widgets/PatternBackground.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

void PlaceholderRootViewController::viewDidLoad()
{
    PatternBackground::apply(view());
    auto* layout = new QVBoxLayout(view());
    auto* name = new QLabel(QCoreApplication::applicationName(), view());
    name->setAlignment(Qt::AlignCenter);
    QFont font = name->font();
    font.setPixelSize(28);
    name->setFont(font);
    layout->addWidget(name);
}
