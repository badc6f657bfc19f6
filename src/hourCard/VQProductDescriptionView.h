#pragma once

#include <QTextDocument>
#include <QWidget>
#include <memory>

// A product's long description, drawn from server html through the sealed rich-text document
// (no resources, no links). A plain widget, not a scroll area, so a drag on it scrolls the list
// or page that holds it.
class VQProductDescriptionView final : public QWidget
{
    Q_OBJECT
public:
    explicit VQProductDescriptionView(QWidget *parent = nullptr);

    // The html laid out at the given width; empty html shows nothing.
    void setServerHtml(const QString &html, int width);
    // The text as a person reads it (for tests and accessibility).
    QString plainText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::shared_ptr<QTextDocument> m_document; // shared with the list's height of the record
};
