// The kinds of the other-information query and the join with their coordinate tables.
#include <gtest/gtest.h>

#include "queries_maps/CriteriosInfraestructura.h"

namespace {

TEST(ClasesInfraestructura, NineKindsWithTheirColoursAndBlackForAnyOther) {
  // ASSERT stops the test on a wrong count, before the colour checks. "T120" stands for a name
  // outside the nine, which must fall back to black.
  ASSERT_EQ(ClasesInfraestructura().size(), 9u);
  EXPECT_EQ(ColorInfraestructura("Viveros"), QColor(0, 255, 0));
  EXPECT_EQ(ColorInfraestructura("Refugios"), QColor(138, 43, 226));
  EXPECT_EQ(ColorInfraestructura("EstacInvierno"), QColor(100, 100, 0));
  EXPECT_EQ(ColorInfraestructura("T120"), QColor(Qt::black));
}

TEST(ClasesInfraestructura, TheJoinWithTheCoordinateTable) {
  // The match is exact, trailing blank included. "Viveros" also yields ViverosCoord, and the field
  // list follows X and Y unchanged.
  EXPECT_EQ(
      ConsultaInfraestructuraSql("Viveros", "Viveros.Nombre,Viveros.Codigo"),
      "SELECT DISTINCTROW [ViverosCoord].X, [ViverosCoord].Y,Viveros.Nombre,Viveros.Codigo FROM Viveros "
      "INNER JOIN ViverosCoord ON [Viveros].Codigo = [ViverosCoord].Codigo ");
}

}  // namespace
