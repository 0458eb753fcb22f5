#pragma once
// The pieces of a province's data tree whose absence the start-up names, in the order it checks
// them: the sample province's variant tree missing each one, the piece's path inside the data
// folder, and the message the user sees.
#include <gtest/gtest.h>

#include <string>

struct PiezaQueFalta {
  const char* variante;
  const char* ruta;
  const char* mensaje;
};

inline const PiezaQueFalta kPiezasQueFaltan[] = {
    {"sin_base_datos", "41.mdb", "No existe la Base de Datos indicada."},
    {"sin_vxainternet", "vxainternet", "No existe el directorio de Introducción de Sevilla"},
    {"sin_biodiversidad", "vxainternet/Biodiversidad",
     "No existe el directorio de datos de Biodiversidad de Sevilla"},
    {"sin_disenoinventario", "vxainternet/Diseñoinventario",
     "No existe el directorio de datos de Diseño del Inventario de Sevilla"},
    {"sin_vxa3", "vxainternet/vxa3", "No existe el directorio de datos de Sevilla"},
    {"sin_imagenes", "imagenes", "No existe el directorio de imágenes de Sevilla"},
    {"sin_mapas", "Mapas", "No existe el directorio de mapas de Sevilla"},
    {"sin_mapas_vectoriales", "Mapas/Mapas", "No existe el directorio de mapas vectoriales de Sevilla"},
    {"sin_muni41", "Mapas/Mapas/muni41.ddm", "No existe el directorio de mapas vectoriales de Sevilla"},
    {"sin_mapa41", "Mapas/Mapas/mapa41.ddm", "No existe el directorio de mapas vectoriales de Sevilla"},
    {"sin_raster", "Mapas/Raster", "No existe el directorio de fondos de mapas de Sevilla"},
    {"sin_41_ecw", "Mapas/Raster/41.ecw", "No existe el directorio de fondos de mapas de Sevilla"},
    {"sin_41_ce_ecw", "Mapas/Raster/41_ce.ecw", "No existe el directorio de fondos de mapas de Sevilla"},
    {"sin_41_de_ecw", "Mapas/Raster/41_de.ecw", "No existe el directorio de fondos de mapas de Sevilla"},
    {"sin_41_fcc_ecw", "Mapas/Raster/41_fcc.ecw", "No existe el directorio de fondos de mapas de Sevilla"},
    {"sin_pdf", "PDF", "No existe el directorio de planos PDF de Sevilla"},
};

// Names each case after its variant tree.
inline std::string NombrePieza(const ::testing::TestParamInfo<PiezaQueFalta>& info) {
  return info.param.variante;
}
