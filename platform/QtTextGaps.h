#pragma once

#include <QTranslator>

// Qt's own texts that its catalogue for a language lacks, so that its
// dialogs speak that language to the last word: the kinds of entry its
// file dialogs list ("Folder"). Installed beside Qt's catalogue.
class QtTextGaps final : public QTranslator {
public:
    QtTextGaps(const QString& language, QObject* parent);

    [[nodiscard]] bool isEmpty() const override;
    [[nodiscard]] QString translate(const char* context, const char* sourceText, const char* disambiguation,
                                    int n) const override;

private:
    QString language_;
};
