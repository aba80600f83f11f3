#pragma once

#include <QObject>
#include <QString>

namespace platform {

// What a screen shows as its tab: a title, a picture (and one for the selected state) and a tag.
class TabBarItem : public QObject
{
    Q_OBJECT
public:
    explicit TabBarItem(QObject* owner);

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    QString imageName() const { return m_image; }
    void setImageName(const QString& name);
    QString selectedImageName() const { return m_selectedImage; }
    void setSelectedImageName(const QString& name);
    int tag() const { return m_tag; }
    void setTag(int tag);

signals:
    void changed();

private:
    QString m_title;
    QString m_image;
    QString m_selectedImage;
    int m_tag = 0;
};

} // namespace platform
