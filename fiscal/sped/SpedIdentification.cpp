/*
 * Reads the taxpayer's and the accountant's identification from an INI file into a
 * SpedIdentification, driven by one table in which each Entry names a section, a key, a form and
 * the member it fills. load() walks that table in order and asks a SettingsReader to find each
 * key, clean its text with field::text and check it against the entry's form. The first missing
 * key or wrong value throws a UserError naming the key, the section and the file, so a half-read
 * identification is never returned.
 */
#include "fiscal/sped/SpedIdentification.h"

#include "fiscal/sped/SpedFields.h"
#include "platform/core/AbortError.h"
#include "platform/core/IniFile.h"
#include "platform/core/WindowsPath.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace quorin::sped {

namespace {

const QString Taxpayer = QStringLiteral("Contribuinte");
const QString Accountant = QStringLiteral("Contabilista");

// How a setting is written into the file.
enum class Form {
    Text,          // cleaned text, must not be empty
    OptionalText,  // cleaned text, may be empty
    Name,          // upper-case text, must not be empty
    State,         // two letters
    Digits,        // digits only, at least one
    Registration,  // number, slash, state
};

using T = SpedIdentification::Taxpayer;
using A = SpedIdentification::Accountant;

// One setting: where it is read and how it is written into the file.
struct Entry {
    QString section;
    const char *key;
    Form form;
    // Required digit count for Form::Digits; 0 accepts any length of at least one digit.
    int digits;
    // Exactly one of these two member pointers is set, and load() picks the struct to fill by
    // which one is non-null.
    QString T::*taxpayer;
    QString A::*accountant;
};

// The order here is the order in which keys are checked, so it decides which error the user sees
// first.
const Entry Settings[] = {
    {Taxpayer, "Nome", Form::Name, 0, &T::nome, nullptr},
    {Taxpayer, "Fantasia", Form::Name, 0, &T::fantasia, nullptr},
    {Taxpayer, "CNPJ", Form::Digits, 14, &T::cnpj, nullptr},
    {Taxpayer, "UF", Form::State, 0, &T::uf, nullptr},
    {Taxpayer, "IE", Form::Digits, 0, &T::ie, nullptr},
    {Taxpayer, "CodMunicipio", Form::Digits, 7, &T::codMunicipio, nullptr},
    {Taxpayer, "CEP", Form::Digits, 8, &T::cep, nullptr},
    {Taxpayer, "Endereco", Form::Text, 0, &T::endereco, nullptr},
    {Taxpayer, "Numero", Form::Text, 0, &T::numero, nullptr},
    {Taxpayer, "Complemento", Form::OptionalText, 0, &T::complemento, nullptr},
    {Taxpayer, "Bairro", Form::Text, 0, &T::bairro, nullptr},
    {Accountant, "Nome", Form::Name, 0, nullptr, &A::nome},
    {Accountant, "CPF", Form::Digits, 11, nullptr, &A::cpf},
    {Accountant, "CRC", Form::Registration, 0, nullptr, &A::crc},
    {Accountant, "CNPJ", Form::Digits, 14, nullptr, &A::cnpj},
    {Accountant, "CEP", Form::Digits, 8, nullptr, &A::cep},
    {Accountant, "Endereco", Form::Text, 0, nullptr, &A::endereco},
    {Accountant, "Numero", Form::Text, 0, nullptr, &A::numero},
    {Accountant, "Bairro", Form::Text, 0, nullptr, &A::bairro},
    {Accountant, "Email", Form::OptionalText, 0, nullptr, &A::email},
    {Accountant, "CodMunicipio", Form::Digits, 7, nullptr, &A::codMunicipio},
};

class SettingsReader
{
public:
    explicit SettingsReader(const QString &path) : m_path(path), m_ini(IniFile::load(path)) {}

    QString read(const Entry &entry) const
    {
        const QString raw = find(entry);
        const QString value = field::text(raw);
        switch (entry.form) {
        case Form::OptionalText:
            return value;
        case Form::Text:
            return required(entry, value);
        case Form::Name:
            return required(entry, value).toUpper();
        case Form::State:
            // The value is upper-cased before the check, so "sp" is accepted and written as "SP".
            return matching(entry, value.toUpper(), QStringLiteral("^[A-Z]{2}$"),
                            QStringLiteral("a sigla do estado, com duas letras"));
        case Form::Registration:
            // An example that passes: "1sp123456/sp" becomes "1SP123456/SP".
            return matching(entry, value.toUpper(), QStringLiteral("^[0-9A-Z.\\-]+/[A-Z]{2}$"),
                            QStringLiteral("o número, uma barra e a sigla do estado"));
        case Form::Digits:
            // The digits are taken from the already cleaned text, so "12.345.678/0001-95" gives
            // the 14 digits "12345678000195".
            return digits(entry, field::digits(value));
        }
        // Reached only if the form holds a value outside the enumeration.
        return value;
    }

private:
    QString find(const Entry &entry) const
    {
        // Keys match without regard to case, and the first matching key in the section wins. Only
        // the table's keys are ever looked up, so other keys in the file are ignored.
        for (const auto &pair : m_ini.section(entry.section)) {
            if (pair.first.compare(QLatin1String(entry.key), Qt::CaseInsensitive) == 0)
                return pair.second;
        }
        throw UserError(QStringLiteral("Configuração do SPED: falta a chave \"%1\" na seção [%2] de %3.")
                            .arg(QLatin1String(entry.key), entry.section, m_path));
    }

    // Declared [[noreturn]] so that required, matching and digits need no return after calling it.
    [[noreturn]] void wrongForm(const Entry &entry, const QString &expected) const
    {
        throw UserError(QStringLiteral("Configuração do SPED: a chave \"%1\" da seção [%2] de %3 "
                                       "deve trazer %4.")
                            .arg(QLatin1String(entry.key), entry.section, m_path, expected));
    }

    QString required(const Entry &entry, const QString &value) const
    {
        if (value.isEmpty())
            wrongForm(entry, QStringLiteral("um valor"));
        return value;
    }

    QString matching(const Entry &entry, const QString &value, const QString &pattern,
                     const QString &expected) const
    {
        if (!QRegularExpression(pattern).match(value).hasMatch())
            wrongForm(entry, expected);
        return value;
    }

    QString digits(const Entry &entry, const QString &value) const
    {
        // A length mismatch is reported before emptiness, so an empty CNPJ asks for 14 digits.
        if (entry.digits > 0 && value.size() != entry.digits)
            wrongForm(entry, QStringLiteral("%1 dígitos").arg(entry.digits));
        if (value.isEmpty())
            wrongForm(entry, QStringLiteral("dígitos"));
        return value;
    }

    QString m_path;
    IniFile m_ini;
};

} // namespace

SpedIdentification SpedIdentification::load()
{
    return load(programFolder() + fileName());
}

SpedIdentification SpedIdentification::load(const QString &path)
{
    // A missing file is reported on its own, before any key is read.
    if (!QFileInfo::exists(path))
        throw UserError(QStringLiteral("Configuração do SPED não encontrada: %1").arg(path));
    const SettingsReader reader(path);
    SpedIdentification id;
    for (const Entry &entry : Settings) {
        if (entry.taxpayer)
            id.contribuinte.*entry.taxpayer = reader.read(entry);
        else
            id.contabilista.*entry.accountant = reader.read(entry);
    }
    return id;
}

} // namespace quorin::sped
