#pragma once

#include "platform/ui/QuorinWindow.h"

#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace quorin { class BitmapButton; }
namespace quorin::data {
class DBGrid;
class SimpleDataSet;
} // namespace quorin::data

// The lookup dialog through which a window finds a code by name. The caller gives
// the table, the searched column, the result columns (the code aliased "Código")
// and a fixed condition, all written by the program; only the typed text is a value,
// and it is bound.
class Tfrm_padraoconsulta : public quorin::QuorinWindow
{
    Q_OBJECT
public:
    explicit Tfrm_padraoconsulta(QWidget *parent = nullptr);

    // What the search statement takes: its VARCHAR(255) less the two "%" of a
    // "contains" search.
    static constexpr int SearchParameterLength = 255;
    static constexpr int MaxSearchLength = SearchParameterLength - 2;
    ~Tfrm_padraoconsulta() override;

    // True when the user confirmed a row; Query_Pesquisa then stays on it.
    bool PADRAOCONSULTA(const QString &campo, const QString &selecao, const QString &condicao,
                        const QString &rotulo, const QString &ordem, const QString &tabela,
                        const QString &retorna, const QString &titulo, bool incremental);

    QGroupBox *RadioGroup_Opcoes;
    QLabel *Label_Campo;
    QLineEdit *Edit_Pesquisa;
    QPushButton *BitBtn_Pontos;
    quorin::data::DBGrid *DBGrid;
    quorin::BitmapButton *BitBtn_OK;
    quorin::BitmapButton *BitBtn_Cancelar;
    quorin::data::SimpleDataSet *Query_Pesquisa;
    quorin::data::SimpleDataSet *Query_InfoTabela;

    // The typed text after a confirmation with the return flag "S"; empty after a cancel.
    QString TextoPesquisa;

    int RadioGroup_OpcoesItemIndex() const;
    void setRadioGroup_OpcoesItemIndex(int index);

    void Pesquisa(); // runs the search for the typed text

protected:
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Edit_PesquisaChange();
    void confirm();
    void sizeColumns();

    QString m_campo, m_selecao, m_condicao, m_rotulo, m_ordem, m_tabela, m_retorna, m_titulo;
    bool m_incremental = false;
    bool m_saiuPesquisa = false; // false while the search text has the focus
    QRadioButton *m_modes[3] = {};
};

// Held from creation by the caller until it frees the dialog.
extern Tfrm_padraoconsulta *frm_padraoconsulta;
