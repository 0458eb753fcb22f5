#pragma once

#include <QString>

// One column of a loaded TablaVXA3 grid, as the program reads it: the field it shows, its heading
// and where it sits. Objects live until the grid's next load.
class cColumna {
 public:
  QString NomCampo;
  QString TituloCabecera;
  // Grid column (0 = first column); -1 for a field without a grid column.
  int NumCabecera = -1;
  // 4 centre, 7 right, anything else left.
  int Alineacion = 1;
  // Width from the metadata, in twips; 0 when the metadata gives none.
  double Ancho = 0;
  // Exported to the spreadsheet.
  bool AExcel = true;
  // Number format mask of the metadata; empty: values as stored.
  QString Formato;
};
