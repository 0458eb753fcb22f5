#pragma once

// The readable equation of a volume or height model: the model's expression with its coefficient
// letters replaced by the fitted values, by the rule of the model number.

#include <QString>
#include <QVariant>
#include <QVariantList>

// fila: Modelo, a, b, c, d, p, q, r, Dnm (a row of T401Datos, in this order); expresion: the
// model's Expresion of T401Modelos. Empty for a model without a rule. Raises a RunTimeError
// (number vbObjectError + 1) for a model that is no number or an expression that does not suit
// its rule.
QString FormulaModelo(const QVariantList& fila, const QString& expresion);

// A field value as the equation writes it: decimal comma, no thousands separator, "0" for Null.
QString TextoCoeficiente(const QVariant& valor);
