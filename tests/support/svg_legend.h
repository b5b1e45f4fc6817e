// SPDX-License-Identifier: MIT
#pragma once
// The legend of a figure saved as SVG, read back with an XML parser: its rows are the
// texts after the heading "Anzahl der Kraftpaare je Zelle", the line on the uncounted
// pairs under them apart.
#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QXmlStreamReader>

#include <string>

namespace vordalix::test {

struct SvgLegend {
    int rows = 0;
    bool grouped = false;   // the heading says that rows cover several grey levels
    std::string xml_error;  // empty when the SVG is well-formed
};

inline SvgLegend svg_legend(const std::string& svg)
{
    SvgLegend legend;
    QXmlStreamReader xml(QByteArray::fromStdString(svg));
    bool after_heading = false;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QStringLiteral("text")) {
            const QString text = xml.readElementText();
            // The line under the rows says how many pairs no cell took; it is no row.
            if (after_heading && !text.startsWith(QStringLiteral("Nicht gezählt")))
                ++legend.rows;
            after_heading = after_heading || text.startsWith(QStringLiteral("Anzahl der Kraftpaare je Zelle"));
            legend.grouped = legend.grouped || text.contains(QStringLiteral("gruppiert"));
        }
    if (xml.hasError())
        legend.xml_error = xml.errorString().toStdString();
    return legend;
}

}  // namespace vordalix::test
