// Every layout of the report project against the demonstration data: the widest
// value that each text of a band can print (a field's widest demo value, a total,
// a header) fits its column, measured with the report's own font widths. A short
// field (a plate, a code, a series, a date, an amount) must also fit the widest value
// its database column can hold, which the demo rows seldom reach. A text that does
// not fit is cut at its column's edge, or runs past the page; a long name is given a
// column that wraps it.
#include "commercial/unt_dm_quorin.h"
#include "fiscal/FiscalReportData.h"
#include "fiscal/unt_dm_fiscal.h"
#include "platform/core/BrFormat.h"
#include "platform/data/ReportDataRegistry.h"
#include "platform/data/SimpleDataSet.h"
#include "platform/report/ProjectReader.h"
#include "platform/report/RowSet.h"
#include "platform/report/ValueFormat.h"
#include "platform/report/fonts/StandardFonts.h"
#include "production/unt_dm_producao.h"
#include "tests/support/TestEnvironment.h"

#include <QSqlQuery>
#include <gtest/gtest.h>
#include <memory>

using namespace quorin::report;
using Kind = TemplatePart::Kind;

namespace {

// The values a report dataset's parameter takes on the demonstration data: a period
// that holds every row, and each code the demo has. A statement with a parameter
// that is not here makes the test fail with its name: add its demo values.
struct ParameterValues {
    const char *name;
    QVariant fixed;          // the one value...
    const char *valuesSql;   // ...or each value this query returns
};

const ParameterValues Parameters[] = {
    {"DT_INICIO", QDate(2000, 1, 1), nullptr},
    {"DT_FIM", QDate(2099, 12, 31), nullptr},
    {"NOM_VEND", QString(), nullptr}, // "starting with" nothing: every seller
    {"COD_VENDEDOR", {}, "SELECT DISTINCT COD_VENDEDOR FROM VENDEDOR"},
    {"COD_VEND", {}, "SELECT DISTINCT COD_VENDEDOR FROM VENDEDOR"},
    {"COD_PROD", {}, "SELECT DISTINCT COD_PRODUTO FROM PRODUTO"},
    {"COD_CLIE", {}, "SELECT DISTINCT COD_CLIENTE FROM CLIENTE"},
    {"COD_CIDADE", {}, "SELECT DISTINCT COD_CIDADE FROM CIDADE"},
    {"COD_REDE", {}, "SELECT DISTINCT COD_REDE FROM REDE_VENDAS"},
    {"COD_EMP", {}, "SELECT DISTINCT COD_EMP FROM EMPRESA"},
    {"ANO", {}, "SELECT DISTINCT COD_ANO FROM HIST_PRODUTO"},
    {"DAT_INICIO", QDate(2000, 1, 1), nullptr},
    {"DTINICIAL", QDate(2000, 1, 1), nullptr},
    {"DTFINAL", QDate(2099, 12, 31), nullptr},
    {"DAT_FIM", QDate(2099, 12, 31), nullptr},
    {"DATA", QDate(2026, 11, 30), nullptr},
    {"CODUF", QStringLiteral("SP"), nullptr},
    {"COD_PLACA", QString(), nullptr},
    {"COD_CARGA", {}, "SELECT FIRST 5 DISTINCT COD_CARGA FROM NOTA_CAB WHERE COD_CARGA > 0"},
    {"COD_CLIENTE", {}, "SELECT FIRST 5 COD_CLIENTE FROM CLIENTE ORDER BY CHAR_LENGTH(NOM_RAZAO_SOCIAL) DESC"},
    {"COD_COND", {}, "SELECT DISTINCT COD_COND_PGTO FROM COND_PGTO"},
    {"COD_ENT", {}, "SELECT DISTINCT COD_ENTREGADOR FROM NOTA_CAB WHERE COD_ENTREGADOR IS NOT NULL"},
    {"COD_FORN", {}, "SELECT DISTINCT COD_FORNECEDOR FROM FORNECEDOR"},
    {"COD_MAT_PRI", {}, "SELECT DISTINCT COD_PROD_MATPRI FROM ORDEM_PRODUCAO"},
    {"COD_NOTA", {}, "SELECT FIRST 5 COD_NOTA_FISCAL FROM NOTA_CAB_ENT ORDER BY DAT_ENTRADA DESC"},
    {"COD_SERIE", {}, "SELECT DISTINCT COD_SERIE FROM NOTA_CAB"},
    {"COD_PP", {}, "SELECT DISTINCT COD_PP FROM ORDEM_PRODUCAO WHERE COD_PP <> 'G'"},
    {"COD_RHP", {}, "SELECT DISTINCT COD_RHP FROM ORDEM_PRODUCAO WHERE COD_RHP <> 'G'"},
    {"COD_REMESSA", {}, "SELECT DISTINCT COD_REMESSA_ESTERILIZACAO FROM ORDEM_PRODUCAO "
                        "WHERE COD_REMESSA_ESTERILIZACAO > 0"},
    {"NUM_REM", {}, "SELECT DISTINCT CAST(COD_REMESSA_ESTERILIZACAO AS VARCHAR(10)) FROM ORDEM_PRODUCAO "
                    "WHERE COD_REMESSA_ESTERILIZACAO > 0"},
    {"NUM_LOTE", {}, "SELECT FIRST 10 DISTINCT NUM_LOTE_MATPRIM FROM ORDEM_PRODUCAO"},
    {"NUMNOTA", {}, "SELECT FIRST 5 COD_NOTA_FISCAL FROM NOTA_CAB ORDER BY DAT_EMISSAO DESC"},
    {"NUMREG", 2, nullptr},
    {"CS", QString(), nullptr},
    {"COD_SER01", QStringLiteral("01"), nullptr},
    {"COD_SER11", QStringLiteral("11"), nullptr},
    {"COD_SEROC", QStringLiteral("OC"), nullptr},
    {"SIM", QStringLiteral("S"), nullptr},
    {"NAO", QStringLiteral("N"), nullptr},
    {"CAN", QStringLiteral("S"), nullptr},
    {"NCAN", QStringLiteral("N"), nullptr},
    {"QTD", -999999, nullptr},
    {"QTDDIASEST", 30, nullptr},
    {"QTDDIASVND", 30, nullptr},
    {"STINI", 0, nullptr},
    {"STFIM", 6, nullptr},
};

// Texts that the data does not give: the widest that each can print.
const QString WidestParameter = QStringLiteral("00/00/0000");
const QString WidestPageNumber = QStringLiteral("000");
const QString WidestDate = QStringLiteral("00/00/0000");
const QString WidestTime = QStringLiteral("00:00:00");

// A field is short when the widest value its column can hold prints in at most as
// many characters as a date; longer ones (names, descriptions, amounts of fifteen
// digits) are measured by their demo values.
constexpr int ShortLength = 10;

// What a column of a connection's dataset can hold, as the database declares it.
struct ColumnCapacity {
    quorin::data::FieldType type = quorin::data::FieldType::String;
    int size = 0;      // characters of a text
    int precision = 0; // digits of a NUMERIC read from a table column (0: unknown)
    int scale = 0;
    QString displayFormat;
};

// What a report's connection printed over every demo run of its dataset: each row,
// and what each of its columns can hold (upper-case name).
struct ConnectionRows {
    std::vector<RowSet> runs;
    QHash<QString, ColumnCapacity> capacity;
};

class LayoutFit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        env.writeSettings(env.copyDatabase(quorin::test::Template::Demo));
        commercial = std::make_unique<TdmQuorin>();
        production = std::make_unique<TdmProducao>();
        fiscal = std::make_unique<TdmFiscal>();
        quorin::fiscal::registerFiscalReportData(*commercial);
    }

    QList<QVariant> valuesOf(const QString &parameter)
    {
        for (const ParameterValues &p : Parameters) {
            if (parameter.compare(QLatin1String(p.name), Qt::CaseInsensitive) != 0)
                continue;
            if (!p.valuesSql)
                return {p.fixed};
            QList<QVariant> values;
            QSqlQuery query(commercial->SQLCntBanco().database());
            EXPECT_TRUE(query.exec(QString::fromLatin1(p.valuesSql))) << p.valuesSql;
            while (query.next())
                values << query.value(0);
            return values;
        }
        ADD_FAILURE() << "no demo values for the parameter " << parameter.toStdString();
        return {};
    }

    // Opens the connection's dataset once for every combination of its parameters'
    // demo values, instead of reading them from a report window.
    const ConnectionRows &rowsOf(const QString &connection)
    {
        auto found = cache.find(connection.toUpper());
        if (found != cache.end())
            return found->second;
        ConnectionRows &out = cache[connection.toUpper()];
        // "A=Caption+B=Caption": the parts' rows one after the other.
        if (connection.contains(QLatin1Char('+'))) {
            for (const QString &part : connection.split(QLatin1Char('+'))) {
                const ConnectionRows &rows = rowsOf(part.section(QLatin1Char('='), 0, 0));
                out.runs.insert(out.runs.end(), rows.runs.begin(), rows.runs.end());
                out.capacity.insert(rows.capacity);
            }
            return out;
        }
        auto *dataSet = qobject_cast<quorin::data::SimpleDataSet *>(
            quorin::data::ReportDataRegistry::instance().connectionDataSet(connection));
        if (!dataSet) {
            ADD_FAILURE() << "no dataset behind the connection " << connection.toStdString();
            return out;
        }
        std::vector<QList<QVariant>> choices;
        for (int i = 0; i < dataSet->params().count(); ++i)
            choices.push_back(valuesOf(dataSet->params()[i].name()));
        const auto filler = std::exchange(dataSet->beforeOpen, nullptr);
        bool described = false;
        dataSet->close();
        std::vector<int> at(choices.size(), 0);
        const bool none = std::any_of(choices.begin(), choices.end(), [](const auto &c) { return c.isEmpty(); });
        while (!none) {
            for (size_t i = 0; i < choices.size(); ++i)
                dataSet->params()[int(i)].setValue(choices[i][at[i]]);
            dataSet->open();
            if (!std::exchange(described, true))
                out.capacity = capacityOf(*dataSet);
            out.runs.push_back(RowSet::readAll(*dataSet).detached());
            dataSet->close();
            size_t i = 0;
            while (i < at.size() && ++at[i] == choices[i].size())
                at[i++] = 0;
            if (i == at.size())
                break;
        }
        dataSet->beforeOpen = filler;
        return out;
    }

    QHash<QString, ColumnCapacity> capacityOf(const quorin::data::DataSet &dataSet)
    {
        using quorin::data::FieldType;
        QHash<QString, ColumnCapacity> capacity;
        for (int f = 0; f < dataSet.fieldCount(); ++f) {
            const quorin::data::Field &field = *dataSet.field(f);
            ColumnCapacity column{field.dataType(), field.size(), 0, field.scale(), field.displayFormat()};
            // An expression's size follows its parts (a CASE of fixed texts is as long as
            // its longest text): only a table column declares what it can hold.
            if (field.originTable().isEmpty() && column.type != FieldType::Date && column.type != FieldType::DateTime)
                continue;
            if (column.type == FieldType::Decimal) {
                QSqlQuery query(commercial->SQLCntBanco().database());
                query.prepare("SELECT F.RDB$FIELD_PRECISION FROM RDB$RELATION_FIELDS R "
                              "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                              "WHERE R.RDB$RELATION_NAME = ? AND R.RDB$FIELD_NAME = ?");
                query.addBindValue(field.originTable());
                query.addBindValue(field.fieldName().toUpper());
                EXPECT_TRUE(query.exec());
                if (query.next())
                    column.precision = query.value(0).toInt();
            }
            capacity.insert(field.fieldName().toUpper(), column);
        }
        return capacity;
    }

    // The widest value that a column can hold, as the layout prints it; empty when
    // its size is not known. A text is as many characters as the column holds, each
    // as wide as the widest its demo values use (a code of digits stays digits), or a
    // capital W when it has none.
    static QString widestHeld(const ColumnCapacity &column, const QString &mask, QChar widestCharacter)
    {
        using quorin::data::FieldType;
        switch (column.type) {
        case FieldType::String:
        case FieldType::FixedChar:
            if (column.size <= 0)
                return {};
            return QString(column.size, widestCharacter.isNull() ? QLatin1Char('W') : widestCharacter);
        case FieldType::Date:
            return formatValue(QDate(2000, 12, 28), column.type, mask);
        case FieldType::DateTime:
            return formatValue(QDateTime(QDate(2000, 12, 28), QTime(20, 0)), column.type, mask);
        case FieldType::Decimal: {
            if (column.precision <= 0)
                return {};
            const QString digits = QString(column.precision - column.scale, QLatin1Char('9'));
            const QString largest = column.scale > 0 ? digits + '.' + QString(column.scale, QLatin1Char('9')) : digits;
            return formatValue(largest, column.type, mask);
        }
        default: return {};
        }
    }

    // The widest character of a column over the demo runs (null when it has no text).
    static QChar widestCharacter(const ConnectionRows &printed, const QString &field, const FontSpec &font)
    {
        QChar best;
        for (const RowSet &rows : printed.runs) {
            const int index = rows.fieldIndex(field);
            for (int row = 0; index >= 0 && row < rows.size(); ++row) {
                for (const QChar c : rows.value(row, index).toString()) {
                    if (best.isNull() || textWidth(font, QString(c)) > textWidth(font, QString(best)))
                        best = c;
                }
            }
        }
        return best;
    }

    // The widest text that one placeholder prints over the demo runs.
    QString widest(const TemplatePart &part, const ReportLayout &layout, const FontSpec &font)
    {
        switch (part.kind) {
        case Kind::Literal: return part.text;
        case Kind::Parameter: return WidestParameter;
        case Kind::Page:
        case Kind::PageCount: return WidestPageNumber;
        case Kind::Date: return WidestDate;
        case Kind::Time: return WidestTime;
        case Kind::Field:
        case Kind::Sum:
        case Kind::Count: break;
        }
        const QString connection = part.connection.isEmpty() ? layout.connections.value(0) : part.connection;
        QString best;
        const auto consider = [&](const QString &text) {
            if (textWidth(font, text) > textWidth(font, best))
                best = text;
        };
        const ConnectionRows &printed = rowsOf(connection);
        if (part.kind == Kind::Field) {
            const auto column = printed.capacity.constFind(part.text.toUpper());
            if (column != printed.capacity.constEnd()) {
                const QChar character =
                    quorin::data::isText(column->type) ? widestCharacter(printed, part.text, font) : QChar();
                const QString held =
                    widestHeld(*column, part.mask.isEmpty() ? column->displayFormat : part.mask, character);
                if (held.size() <= ShortLength)
                    consider(held);
            }
        }
        for (const RowSet &rows : printed.runs) {
            if (part.kind == Kind::Count) {
                consider(part.countText(rows.size()));
                continue;
            }
            const int field = rows.fieldIndex(part.text);
            if (field < 0 && connection.contains(QLatin1Char('+'))
                && part.text.compare(QLatin1String("DATA"), Qt::CaseInsensitive) == 0) {
                // The caption of each part of a composite connection.
                for (const QString &piece : connection.split(QLatin1Char('+')))
                    consider(piece.section(QLatin1Char('='), 1));
                continue;
            }
            if (field < 0) {
                ADD_FAILURE() << connection.toStdString() << " has no field " << part.text.toStdString();
                return best;
            }
            const RowSet::Column &column = rows.column(field);
            ExactSum total;
            for (int row = 0; row < rows.size(); ++row) {
                const QVariant &value = rows.value(row, field);
                if (part.kind == Kind::Field)
                    consider(formatValue(value, column.type, part.mask.isEmpty() ? column.displayFormat : part.mask));
                else
                    total.add(value);
            }
            if (part.kind == Kind::Sum)
                consider(part.mask.isEmpty() ? quorin::br::decimalText(total.plainText(), total.decimals())
                                             : applyFormat(total.plainText(), part.mask));
        }
        return best;
    }

    quorin::test::TestEnvironment env;
    std::unique_ptr<TdmQuorin> commercial;
    std::unique_ptr<TdmProducao> production;
    std::unique_ptr<TdmFiscal> fiscal;
    std::map<QString, ConnectionRows> cache;
};

} // namespace

TEST_F(LayoutFit, TheWidestDemoValueOfEveryTextFitsItsColumn)
{
    const ReportProjectDefinition project =
        readProjectFile(QStringLiteral(QUORIN_SOURCE_DIR "/reports/Qvtrel.rav"));
    ASSERT_FALSE(project.reports.empty());
    for (const ReportLayout &layout : project.reports) {
        // The catalogue lays its boxes out from its window's own datasets, not from
        // report data connections; its pages are checked by the catalogue's tests.
        if (layout.name.compare(QLatin1String("rptcatalogo"), Qt::CaseInsensitive) == 0)
            continue;
        const double pageWidth = layout.contentRect().width();
        for (const Band &band : layout.bands) {
            for (const LayoutItem &item : band.items) {
                const auto *text = std::get_if<TextItem>(&item);
                if (!text)
                    continue;
                QString printed;
                for (const TemplatePart &part : text->text.parts())
                    printed += widest(part, layout, text->font);
                const double room = text->box.width() > 0 ? text->box.width() : pageWidth - text->box.x();
                // A wrapped text breaks into lines at its width (its band grows): each
                // of its words must fit.
                double width = 0;
                for (const QString &piece : text->wrap ? printed.split(QLatin1Char(' ')) : QStringList{printed})
                    width = std::max(width, textWidth(text->font, piece));
                EXPECT_LE(width, room + 0.01)
                    << layout.name.toStdString() << ": \"" << printed.toStdString() << "\" needs "
                    << width / 72 * 25.4 << " mm, its column at x=" << text->box.x() / 72 * 25.4 << " mm has "
                    << room / 72 * 25.4 << " mm";
                EXPECT_LE(text->box.x() + std::max(room, width), pageWidth + 0.01)
                    << layout.name.toStdString() << ": \"" << printed.toStdString() << "\" runs past the page edge";
            }
        }
    }
}
