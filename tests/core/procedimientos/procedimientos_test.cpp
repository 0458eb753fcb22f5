/*
 * Exercises the shared helpers of the application's windows: opening recordsets, filling and
 * completing combo boxes, centring, detecting a spreadsheet program, quitting, error boxes and
 * value texts. The database tests run on a small file created anew by baseDePrueba, and most
 * others walk a table of inputs and expected results. Helpers that depend on the desktop or on
 * message boxes get a fake desktop or a recording handler, so nothing is shown to a user.
 */
#include "core/Procedimientos.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <stdexcept>

#include "core/Globales.h"
#include "core/MensajesError.h"
#include "platform/base/message_service.h"
#include "platform/controls/combo_box.h"
#include "tests/platform/registry/fake_desktop.h"

namespace {

// A small database: diameter classes as numbers, tree names as texts with Nulls.
ado::ConnectionPtr baseDePrueba(const QTemporaryDir& dir) {
  // The file is an SQLite database in spite of its extension. It lives in the caller's temporary
  // folder, so `dir` must outlive the connection; the tests declare it first for that reason.
  const QString path = dir.filePath("prueba.mdb");
  sqlite3* db = nullptr;
  sqlite3_open(path.toUtf8().constData(), &db);
  // The rows cover the awkward cases: a fraction for the decimal comma, a Null to be skipped, a
  // name with an apostrophe and a table without rows.
  sqlite3_exec(db,
               "CREATE TABLE Clases (Orden LONG, Clase DOUBLE);"
               "INSERT INTO Clases VALUES (1, 5), (2, 10), (3, 12.5);"
               "CREATE TABLE Especies (Orden LONG, Nombre TEXT(50));"
               "INSERT INTO Especies VALUES (1, 'Encina'), (2, NULL), (3, 'O''Higgins'), (4, 'Alcornoque');"
               "CREATE TABLE Vacia (Nombre TEXT(50));",
               nullptr, nullptr, nullptr);
  // Closed before the ADO connection opens the same path, so that only one handle is left on the
  // file.
  sqlite3_close(db);
  return ado::Connection::open(path);
}

QStringList elementos(const ComboBox& combo) {
  QStringList items;
  for (int i = 0; i < combo.ListCount(); ++i) items << combo.List(i);
  return items;
}

}  // namespace

TEST(AbreRecordset, OpensStaticRecordsetsWithBoundValuesAndReraises) {
  QTemporaryDir dir;
  const auto conexion = baseDePrueba(dir);
  ado::Recordset rs;
  // The name travels as a bound value, so its apostrophe needs no escaping in the SQL.
  AbreRecordset(conexion, rs, "SELECT Nombre FROM Especies WHERE Nombre = ?", 3, {QString("O'Higgins")});
  ASSERT_EQ(rs.recordCount(), 1);
  EXPECT_EQ(rs.value(0).toString(), "O'Higgins");
  // `rs` is still open from the call above: the same recordset can be opened again without closing
  // it first.
  AbreRecordset(conexion, rs, "SELECT * FROM Especies ORDER BY Orden");
  EXPECT_EQ(rs.recordCount(), 4);
  EXPECT_EQ(rs.source(), "SELECT * FROM Especies ORDER BY Orden");

  // Two different failures, an unknown table and a missing connection, must come out with the same
  // error number.
  for (const auto& [sql, con] : {std::pair{QString("SELECT * FROM NoExiste"), conexion},
                                 std::pair{QString("SELECT 1"), ado::ConnectionPtr()}}) {
    try {
      AbreRecordset(con, rs, sql);
      ADD_FAILURE() << "no error for " << sql.toStdString();
    } catch (const RunTimeError& e) {
      // This is vbObjectError + 1, that is -2147221504 + 1.
      EXPECT_EQ(e.number(), -2147221503);
      EXPECT_FALSE(e.description().isEmpty());
    }
    // A failed opening leaves the recordset closed, even though it held the rows of an earlier
    // query.
    EXPECT_FALSE(rs.isOpen());
  }

  // The re-raised error keeps the source and description of the one trapped, through both levels.
  RunTimeError original(0, {}, {});
  try {
    ado::Recordset directo;
    // Opened without the helper, to get the error as the data layer raises it and compare the
    // re-raised ones with it.
    directo.open("SELECT * FROM NoExiste", conexion);
  } catch (const RunTimeError& e) {
    original = e;
  }
  // If nothing had been trapped the source would be empty, and the comparisons below would be
  // against a blank error.
  ASSERT_FALSE(original.source().isEmpty());
  ComboBox combo;
  // Level 0 fails in AbreRecordset itself and level 1 inside RellenaCombo; the extra layer must
  // change neither number, source nor description.
  for (int nivel = 0; nivel < 2; ++nivel) {
    try {
      if (nivel == 0)
        AbreRecordset(conexion, rs, "SELECT * FROM NoExiste");
      else
        RellenaCombo(&combo, conexion, "SELECT * FROM NoExiste", "Nombre");
      ADD_FAILURE();
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.number(), RunTimeError::kObjectError1);
      EXPECT_EQ(e.source(), original.source());
      EXPECT_EQ(e.description(), original.description());
    }
  }
}

TEST(RellenaCombo, AddsNonNullValuesInRowOrderAndPadsDaso) {
  QTemporaryDir dir;
  const auto conexion = baseDePrueba(dir);
  struct Caso {
    const char* nombre;
    const char* sql;
    const char* campo;
    QStringList esperado;
  };
  // The combo's object name decides the padding: under cboDaso the value 5 becomes "05", while the
  // same query under cboClase gives "5"; 10 and 12,5 stay as they are. The field name is matched
  // regardless of case, as "clase" shows.
  const Caso casos[] = {
      {"cboDaso", "SELECT Clase FROM Clases ORDER BY Orden", "Clase", {"05", "10", "12,5"}},
      {"cboClase", "SELECT Clase FROM Clases ORDER BY Orden", "clase", {"5", "10", "12,5"}},
      {"cboEspecie",
       "SELECT Nombre FROM Especies ORDER BY Orden",
       "Nombre",
       {"Encina", "O'Higgins", "Alcornoque"}},
      {"cboEspecie", "SELECT Nombre FROM Vacia", "Nombre", {}},
      {"cboEspecie", "SELECT Nombre FROM Especies WHERE Nombre IS NULL", "Nombre", {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.sql);
    ComboBox combo;
    combo.setObjectName(c.nombre);
    // Leftovers of an earlier use, which the fill has to remove even when the query gives no rows.
    combo.AddItem("antiguo");
    combo.setEditText("escrito");
    RellenaCombo(&combo, conexion, c.sql, c.campo);
    EXPECT_EQ(elementos(combo), c.esperado);
    // Filled, nothing is chosen and nothing typed before is left.
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(combo.currentText(), "");
  }

  ComboBox combo;
  // The 2 takes the place of the question mark, leaving rows 3 and 4.
  RellenaCombo(&combo, conexion, "SELECT Nombre FROM Especies WHERE Orden > ? ORDER BY Orden", "Nombre", {2});
  EXPECT_EQ(elementos(combo), (QStringList{"O'Higgins", "Alcornoque"}));
  try {
    // The query itself is valid here; it is the unknown field that raises the error, with the same
    // number as a failed opening.
    RellenaCombo(&combo, conexion, "SELECT Nombre FROM Especies", "NoHay");
    ADD_FAILURE();
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.number(), RunTimeError::kObjectError1);
  }
}

// The type-ahead sequence, key by key: what comes back, the prefix, the item chosen and the
// selected part of its text.
TEST(AutoCompletaCombo, TypeAheadSequenceOnUnsortedList) {
  ComboBox combo;
  for (const char* t : {"ALAMO", "Alcornoque", "Encina"}) combo.AddItem(t);
  // `devuelta` is the key after the call: 0 means it was used up and the combo must not insert it.
  // `tag` is the prefix typed so far, in capitals, and `selLength` equals its length.
  struct Paso {
    int tecla;
    int devuelta;
    const char* tag;
    int indice;
    int selLength;
  };
  // "A" and "AL" both stop at ALAMO, "ALC" moves on to Alcornoque, and x would give "ALCX", which
  // matches nothing, so prefix and item stay. Key 8, backspace, shortens the prefix and searches
  // again from the top, back to ALAMO. Removing the last letter clears the choice and lets the key
  // through.
  const Paso pasos[] = {
      {'a', 0, "A", 0, 1}, {'l', 0, "AL", 0, 2}, {'c', 0, "ALC", 1, 3}, {'x', 0, "ALC", 1, 3},
      {8, 0, "AL", 0, 2},  {8, 0, "A", 0, 1},    {8, 8, "", -1, 0},
  };
  for (const Paso& p : pasos) {
    SCOPED_TRACE(p.tag);
    int tecla = p.tecla;
    AutoCompletaCombo(&combo, tecla);
    EXPECT_EQ(tecla, p.devuelta);
    EXPECT_EQ(combo.Tag(), p.tag);
    EXPECT_EQ(combo.ListIndex(), p.indice);
    // SelStart and SelLength mean something only while an item is chosen, so the last step skips
    // them.
    if (p.indice >= 0) {
      EXPECT_EQ(combo.SelStart(), 0);
      EXPECT_EQ(combo.SelLength(), p.selLength);
    }
  }
  // Enter takes no part in the completion and comes back unchanged.
  int enter = 13;
  AutoCompletaCombo(&combo, enter);
  EXPECT_EQ(enter, 13);
}

TEST(AutoCompletaCombo, SortedListStopsAtTheFirstGreaterInitial) {
  ComboBox combo;
  combo.setSorted(true);
  for (const char* t : {"Encina", "Alcornoque", "Pino", "Zz"}) combo.AddItem(t);
  // "Zz" would match "Z" but "Encina" > "D" ends the walk before any later item.
  int tecla = 'd';
  AutoCompletaCombo(&combo, tecla);
  // The key is used up even though nothing matched, and the rejected letter does not enter the
  // prefix.
  EXPECT_EQ(tecla, 0);
  EXPECT_EQ(combo.Tag(), "");
  tecla = 'p';
  AutoCompletaCombo(&combo, tecla);
  // Pino has index 2 both in the order added and in alphabetical order.
  EXPECT_EQ(combo.ListIndex(), 2);
  EXPECT_EQ(combo.Tag(), "P");

  // Unsorted, an out-of-order item further down is still found; sorted, the walk stops first.
  ComboBox desordenado;
  for (const char* t : {"Encina", "Alamo"}) desordenado.AddItem(t);
  desordenado.setSorted(false);
  tecla = 'a';
  AutoCompletaCombo(&desordenado, tecla);
  // Encina is already greater than "A", so a walk that stopped there would miss Alamo at index 1.
  EXPECT_EQ(desordenado.ListIndex(), 1);
}

// Wired to the combo's KeyPress as the windows do, typing completes the text.
TEST(AutoCompletaCombo, FromTheKeyPressOfAWindow) {
  ComboBox combo;
  combo.setObjectName("cboEspecie");
  for (const char* t : {"Pinus pinea", "Pinus pinaster", "Quercus ilex"}) combo.AddItem(t);
  // The key is passed by reference, so setting it to 0 in AutoCompletaCombo is what stops the
  // combo from typing the letter itself.
  QObject::connect(&combo, &ComboBox::KeyPress, [&](int& k) { AutoCompletaCombo(&combo, k); });
  combo.show();
  // Up to "pinus pin" the first item matches; the next letter, a, moves the choice to Pinus
  // pinaster.
  QTest::keyClicks(&combo, "pinus pinas");
  EXPECT_EQ(combo.currentText(), "Pinus pinaster");
  // The length of "pinus pinas", blank included.
  EXPECT_EQ(combo.SelLength(), 11);
  // A q would begin Quercus ilex on its own, but it extends the prefix to "PINUS PINASQ", which
  // matches nothing, so text and prefix are kept.
  QTest::keyClick(&combo, 'q');
  EXPECT_EQ(combo.currentText(), "Pinus pinaster");
  EXPECT_EQ(combo.Tag(), "PINUS PINAS");
}

TEST(CentraControles, CentresOnTheContainer) {
  struct Caso {
    bool segundo;
    float altoSegundo, alto;
    float topRejilla, topSegundo, altoFinal;
  };
  // The container starts at 500 and is 6000 high, the grid 2000. Alone, the grid goes to 500 +
  // (6000 - 2000) / 2 = 2500. With a second control of 1000 the pair starts at 500 + (6000 - 3000)
  // / 2 = 2000, and the second at 4000. A last argument of 0 or less keeps the second's height;
  // 2000 replaces it, giving 1500 and 3500.
  const Caso casos[] = {
      {false, 0, 0, 2500, 0, 0},
      {true, 1000, 0, 2000, 4000, 1000},
      {true, 1000, -5, 2000, 4000, 1000},
      {true, 1000, 2000, 1500, 3500, 2000},
  };
  for (const Caso& c : casos) {
    const Centrado r = CalculaCentrado(500, 6000, 2000, c.segundo, c.altoSegundo, c.alto);
    EXPECT_FLOAT_EQ(r.topRejilla, c.topRejilla);
    // Without a second control its two results are not part of the contract, so they are not
    // compared.
    if (!c.segundo) continue;
    EXPECT_FLOAT_EQ(r.topSegundo, c.topSegundo);
    EXPECT_FLOAT_EQ(r.altoSegundo, c.altoFinal);
  }

  // On widgets (pixels = twips / 15): container at 30 px, 400 px high; grid 100 px; second 60 px.
  QWidget ventana;
  // All three share one parent, so their coordinates can be compared directly.
  QWidget contenedor(&ventana), rejilla(&ventana), segundo(&ventana);
  contenedor.setGeometry(0, 30, 500, 400);
  rejilla.setGeometry(17, 0, 300, 100);
  segundo.setGeometry(9, 0, 50, 60);
  float alto = 0;
  CentraControles(&contenedor, &rejilla, &segundo, alto);
  // 30 + (400 - 160) / 2 = 150. The second control follows at 250 and takes the grid's width of
  // 300, while both keep their own x.
  EXPECT_EQ(rejilla.geometry(), QRect(17, 150, 300, 100));
  EXPECT_EQ(segundo.geometry(), QRect(9, 250, 300, 60));
  alto = 1200;  // 80 px
  CentraControles(&contenedor, &rejilla, &segundo, alto);
  // With the second at 80 px the pair starts at 30 + (400 - 180) / 2 = 140, and the second at 240.
  EXPECT_EQ(rejilla.y(), 140);
  EXPECT_EQ(segundo.geometry(), QRect(9, 240, 300, 80));
  // With no second control `alto` has no effect: 30 + (400 - 100) / 2 = 180.
  CentraControles(&contenedor, &rejilla, nullptr, alto);
  EXPECT_EQ(rejilla.geometry(), QRect(17, 180, 300, 100));
}

TEST(CentrarFormulario, MovesTheWindowToTheMiddleOfTheScreen) {
  QWidget ventana;
  ventana.resize(300, 200);
  CentrarFormulario(&ventana);
  const QRect pantalla = QGuiApplication::primaryScreen()->geometry();
  // Read after the move and with the frame included, since it is the outer rectangle that is
  // centred, not the client area.
  const QRect marco = ventana.frameGeometry();
  EXPECT_EQ(marco.x(), pantalla.x() + (pantalla.width() - marco.width()) / 2);
  EXPECT_EQ(marco.y(), pantalla.y() + (pantalla.height() - marco.height()) / 2);
  EXPECT_EQ(ventana.size(), QSize(300, 200));
}

TEST(HayExcel, TrueExactlyWhenASpreadsheetProgramIsThere) {
  {
    // Each block has its own fake desktop, so that what one installs does not count in the next.
    FakeDesktop escritorio;  // nothing installed: none of the four values exists
    EXPECT_FALSE(HayExcel());
  }
  {
    FakeDesktop escritorio;  // the association names a program that is not on disk
    escritorio.application("hoja.desktop", "/opt/no/existe/hoja %U", "application/vnd.ms-excel;");
    EXPECT_FALSE(HayExcel());
  }
  {
    FakeDesktop escritorio;
    escritorio.program("hoja");
    escritorio.application("hoja.desktop", "hoja %U", "application/vnd.ms-excel;");
    EXPECT_TRUE(HayExcel());
  }
  {
    // A program that opens only the newer workbooks is a spreadsheet program too.
    FakeDesktop escritorio;
    escritorio.program("hoja");
    escritorio.application("hoja.desktop", "hoja %U",
                           "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet;");
    EXPECT_TRUE(HayExcel());
  }
  {
    // Values kept in the store are read as well; "^" first leaves nothing.
    FakeDesktop escritorio;
    const QString programa = escritorio.program("calc");
    // The value is a program path, a blank, "^" and the extension, with the closing NUL that
    // REG_SZ data includes in its size.
    const QByteArray valor = (programa + " ^.xls").toUtf8() + '\0';
    // Length 6 takes the five characters and the literal's own closing NUL.
    const QByteArray solo = QByteArray("^.xls", 6);
    reg::HKEY clave = 0;
    ASSERT_EQ(reg::RegCreateKey(reg::HKEY_LOCAL_MACHINE,
                                "Software\\Microsoft\\Windows\\CurrentVersion\\Extensions", &clave),
              0);
    reg::RegSetValueEx(clave, ".xls", reg::REG_SZ, reinterpret_cast<const std::uint8_t*>(solo.constData()),
                       6);
    // The value exists but names no program before the "^", so it does not count. The next call
    // overwrites it under the same name.
    EXPECT_FALSE(HayExcel());
    reg::RegSetValueEx(clave, ".xls", reg::REG_SZ, reinterpret_cast<const std::uint8_t*>(valor.constData()),
                       static_cast<std::uint32_t>(valor.size()));
    reg::RegCloseKey(clave);
    EXPECT_TRUE(HayExcel());
  }
}

TEST(SalirAplicacion, UnloadsTheMainWindowOnceAndEnds) {
  int descargas = 0;
  EstableceSalida([&] {
    ++descargas;
    // The function set as the exit is entered again from within itself; the nested call must
    // return without running it, or this would recurse without end and the count would pass 1.
    SalirAplicacion();  // the main window's unload calls back
  });
  SalirAplicacion();
  EXPECT_EQ(descargas, 1);
  // Clears the function, which refers to the local counter. The call after it must cope with none
  // being set and leave the count at 1.
  EstableceSalida({});
  SalirAplicacion();
  EXPECT_EQ(descargas, 1);
}

TEST(MensajesError, EachBoxHasItsWording) {
  QList<msg::Request> vistos;
  msg::setHandler([&](const msg::Request& r) {
    vistos << r;
    return msg::Answer::Ok;
  });
  const RunTimeError e(3021, "ADODB", "No hay fila actual.");
  MuestraErrorVentana("Fisiografía", e);
  MuestraErrorVentanaCompacto("Suelo desarbolado", e);
  MuestraErrorMapa("Selección de Parcela", e);
  MuestraErrorMenu(e);
  MuestraErrorExcel(e);
  // This box gets a bare number and no error object, so its text ends after the 31.
  MuestraErrorImprimir(31);
  MuestraErrorNoLocalizado();
  MuestraErrorBD(e);
  // For an exception that is not a RunTimeError, the text of what() takes the place of the
  // description.
  MuestraErrorMapa("Configuración Impresora", std::runtime_error("sin memoria"));  // not a RunTimeError
  msg::setHandler({});
  struct Esperado {
    const char* texto;
    msg::Icon icono;
    const char* titulo;
  };
  // Listed in the order of the calls above, because the comparison goes by position. The wordings
  // differ in blanks and capitals from box to box and are compared exactly, so they cannot be
  // merged into one.
  const Esperado esperados[] = {
      {"¡ Se ha Producido un error !\r\nNo hay fila actual.", msg::Icon::Critical, "Fisiografía"},
      {"¡Se ha producido un error!\r\nNo hay fila actual.", msg::Icon::Critical, "Suelo desarbolado"},
      {"¡ Se ha producido un Error !\r\n\r\nNo hay fila actual.", msg::Icon::Exclamation,
       "Selección de Parcela"},
      {"Ocurrio el Error: 3021 No hay fila actual.", msg::Icon::None, ""},
      {"ERROR: 3021. No hay fila actual.", msg::Icon::Critical, "VXA3"},
      {"ERROR: 31", msg::Icon::Critical, "Imprimir Fichero"},
      {"No se localiza nada. ", msg::Icon::Critical, "VXA3"},
      {"ERROR EN LA BD: No hay fila actual.", msg::Icon::Critical, "VXA3"},
      {"¡ Se ha producido un Error !\r\n\r\nsin memoria", msg::Icon::Exclamation, "Configuración Impresora"},
  };
  // Stops the test on a differing count, which would otherwise make the loop index past the end of
  // `vistos`.
  ASSERT_EQ(vistos.size(), std::size(esperados));
  for (size_t i = 0; i < std::size(esperados); ++i) {
    EXPECT_EQ(vistos[i].text, QString::fromUtf8(esperados[i].texto));
    EXPECT_EQ(vistos[i].icon, esperados[i].icono);
    EXPECT_EQ(vistos[i].title, QString::fromUtf8(esperados[i].titulo));
  }
}

TEST(TextoDeValor, ValuesReadAsTheWindowsShowThem) {
  const QVariant nulo;
  // Numbers use the decimal comma and drop a useless fraction, so 5.0 reads "5"; very large ones
  // go over to the exponent form. Dates read day, month, year, and the time appears only when it
  // is not midnight. A null value gives an empty text.
  const struct {
    QVariant valor;
    const char* texto;
  } casos[] = {
      {12.5, "12,5"},
      {5.0, "5"},
      {1e20, "1E+20"},
      {-0.25, "-0,25"},
      {7, "7"},
      {QString("O'Higgins"), "O'Higgins"},
      {QDateTime(QDate(2021, 3, 5), QTime(0, 0)), "05/03/2021"},
      {QDateTime(QDate(1898, 12, 1), QTime(14, 30, 5)), "01/12/1898 14:30:05"},
      {nulo, ""},
  };
  for (const auto& c : casos) EXPECT_EQ(TextoDeValor(c.valor), QString::fromUtf8(c.texto)) << c.texto;
}
