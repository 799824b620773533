/*
 * Sets up the product lookup on top of the basic lookup window. The constructor loads the base
 * query from a resource, then declares the dataset's fields and the grid's columns in the same
 * order. Searching, sorting and moving between rows all come from TF_ConBasico, which works on the
 * query, fields and columns given here.
 */
#include "shell/consulta/FConProdutos.h"

#include "platform/data/ClientDataSet.h"
#include "platform/data/DBGrid.h"

#include <QFile>

TF_ConProdutos *F_ConProdutos = nullptr;

using quorin::data::FieldType;

TF_ConProdutos::TF_ConProdutos(quorin::data::ConnectionSource connection, QWidget *parent)
    : TF_ConBasico(std::move(connection), parent)
{
    setObjectName(QStringLiteral("F_ConProdutos"));
    setWindowTitle(QStringLiteral("Consulta de produtos"));
    resize(1003, height());

    // The statement is read from the application's resources as UTF-8 and handed to the base
    // window as the query that each search filters.
    QFile statement(QStringLiteral(":/consulta/sql/produtos.sql"));
    statement.open(QIODevice::ReadOnly);
    setConsultaInicial(QString::fromUtf8(statement.readAll()));

    // Each field name must match a column the query returns and a grid column below. The product
    // key and VLR_CUE are loaded but not visible.
    cdsConsulta->addField({.name = "COD_PRODUTO", .type = FieldType::Integer, .visible = false});
    cdsConsulta->addField({.name = "COD_PROD_EMB", .type = FieldType::String, .size = 22});
    cdsConsulta->addField({.name = "DES_PRODUTO", .type = FieldType::String, .size = 40});
    cdsConsulta->addField({.name = "COMPLEMENTO_DESC_PROD", .type = FieldType::String, .size = 65});
    cdsConsulta->addField({.name = "COD_PROD_FORN", .type = FieldType::String, .size = 20});
    cdsConsulta->addField({.name = "DES_EMBALAGEM", .type = FieldType::String, .size = 10});
    cdsConsulta->addField({.name = "VLR_CUE", .type = FieldType::Decimal, .scale = 3, .visible = false});

    // The key and VLR_CUE columns are hidden, so the export chooser, which lists only visible
    // columns, never offers them. The complementary description is the only column given a width
    // of its own (250).
    dbgrdConsulta->addColumn(QStringLiteral("COD_PRODUTO")).setVisible(false);
    dbgrdConsulta->addColumn(QStringLiteral("COD_PROD_EMB"), QStringLiteral("Cód. Produto"));
    dbgrdConsulta->addColumn(QStringLiteral("DES_PRODUTO"), QStringLiteral("Descrição do Produto"));
    dbgrdConsulta->addColumn(QStringLiteral("COMPLEMENTO_DESC_PROD"), QStringLiteral("Descrição Complementar"), 250);
    dbgrdConsulta->addColumn(QStringLiteral("COD_PROD_FORN"), QStringLiteral("Cód. Fornecedor"));
    dbgrdConsulta->addColumn(QStringLiteral("DES_EMBALAGEM"), QStringLiteral("Embalagem"));
    dbgrdConsulta->addColumn(QStringLiteral("VLR_CUE")).setVisible(false);
}
