#pragma once

#include <QString>

namespace quorin::sped {

// The taxpayer and its accountant as the fiscal file identifies them: installation
// settings, read from "sped.ini" in the program's folder (UTF-8, Windows INI form):
//
//   [Contribuinte]            the taxpayer (registers 0000 and 0005)
//   Nome=EMPRESA EXEMPLO LTDA       legal name (written in upper case)
//   Fantasia=EXEMPLO                trade name (written in upper case)
//   CNPJ=12.345.678/0001-95         14 digits; points, slash and dash are dropped
//   UF=SP                           two letters
//   IE=123.456.789.110              state registration, digits
//   CodMunicipio=3550308            7-digit national municipality code
//   CEP=01001-000                   8 digits
//   Endereco=RUA DAS FLORES
//   Numero=100
//   Complemento=                    may be empty
//   Bairro=CENTRO
//
//   [Contabilista]            the accountant (register 0100)
//   Nome=ESCRITORIO CONTABIL LTDA   the accounting firm (written in upper case)
//   CPF=123.456.789-09              the accountant, 11 digits
//   CRC=1SP123456/SP                professional registration: number, slash, state
//   CNPJ=98.765.432/0001-10         the firm, 14 digits
//   CEP=01002-000                   8 digits
//   Endereco=RUA DO CONTADOR
//   Numero=200
//   Bairro=CENTRO
//   Email=contato@exemplo.com.br    may be empty
//   CodMunicipio=3550308            7 digits
//
// Every key must be present; a missing key or a value of the wrong form stops the
// file with a UserError naming the section and the key.
struct SpedIdentification {
    struct Taxpayer {
        QString nome, fantasia, cnpj, uf, ie, codMunicipio, cep, endereco, numero, complemento,
            bairro;
    };
    struct Accountant {
        QString nome, cpf, crc, cnpj, cep, endereco, numero, bairro, email, codMunicipio;
    };

    Taxpayer contribuinte;
    Accountant contabilista;

    static QString fileName() { return QStringLiteral("sped.ini"); }
    // sped.ini in the program's folder.
    static SpedIdentification load();
    static SpedIdentification load(const QString &path);
};

} // namespace quorin::sped
