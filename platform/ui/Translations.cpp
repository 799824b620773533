/*
 * Installs Qt's own Brazilian Portuguese catalogue from Qt's translations directory. After it
 * comes a small translator for the file-dialog entry kinds that the catalogue leaves in English.
 * When the catalogue cannot be loaded, installQtTranslations gives up without installing either.
 * useBrazilianPortuguese first sets the default locale to Portuguese (Brazil) and then installs
 * the texts.
 */
#include "platform/ui/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace quorin {

namespace {

// Texts of Qt's standard dialogs that its Brazilian catalogue leaves in English: the
// file dialogs name the kind of each entry through the file icon provider.
class CatalogueGaps : public QTranslator
{
public:
    using QTranslator::QTranslator;

    // Nothing is loaded into this translator, so the base class would call it empty, and
    // installTranslator reports false for an empty translator.
    bool isEmpty() const override { return false; }

    // A translator installed later is asked first. The empty string returned for a text not in the
    // table passes the lookup on to the catalogue installed before it. A text matches only on an
    // exact context and source.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        struct Gap {
            const char *context;
            const char *source;
            const char *text;
        };
        static const Gap gaps[] = {
            {"QAbstractFileIconProvider", "Folder", "Pasta"},
            {"QAbstractFileIconProvider", "Drive", "Unidade"},
            {"QAbstractFileIconProvider", "File", "Arquivo"},
            {"QAbstractFileIconProvider", "Shortcut", "Atalho"},
            {"QAbstractFileIconProvider", "Unknown", "Desconhecido"},
        };
        for (const Gap &gap : gaps) {
            if (qstrcmp(context, gap.context) == 0 && qstrcmp(sourceText, gap.source) == 0)
                return QString::fromUtf8(gap.text);
        }
        return {};
    }
};

} // namespace

bool installQtTranslations()
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qt_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Deleted here because no install will take it.
        delete translator;
        return false;
    }
    // The && stops at the first failed install, so the gaps translator is only made once the
    // catalogue is in.
    return QCoreApplication::installTranslator(translator)
        && QCoreApplication::installTranslator(new CatalogueGaps(QCoreApplication::instance()));
}

bool useBrazilianPortuguese()
{
    // Only QLocale objects made with the default constructor from here on see this locale.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    return installQtTranslations();
}

} // namespace quorin
