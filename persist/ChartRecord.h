// The stored chart record's items in their fixed order, for the one visitor that loads and stores them.
#pragma once

#include "extension/ChartSettings.h"

// One pass over the record's items serves both directions, so that writing and
// reading can never disagree about the order. The breakpoint map follows them.
// The items below stood in the first layout. A setting stored later is appended as
// io.Since(version, member), with the version it arrived in: records of earlier
// versions are read without it, and records are written with the highest version
// an item names.
template <typename Visit>
void ExchangeRecordItems(Visit& io, CChartSettings& chart)
{
   io(chart.m_nID);
   io(chart.m_nDataSource);
   io(chart.m_strFileName);
   io(chart.m_strSeparator);
   io(chart.m_strMySqlDatabase);
   io(chart.m_strMySqlPassword);
   io(chart.m_strMySqlServer);
   io(chart.m_strMySqlTable);
   io(chart.m_strMySqlUser);
   io(chart.m_strUrl);
   io(chart.m_nFontSize);
   io(chart.m_strFontFamily);
   io(chart.m_strTitle);
   io(chart.m_strXAxisTitle);
   io(chart.m_strYAxisTitle);
   io(chart.m_clrBorder);
   io(chart.m_nTitleFontStyle);
   io(chart.m_nTitleFontSize);
   io(chart.m_nLegendFontStyle);
   io(chart.m_nLegendFontSize);
   io(chart.m_nReserved1);
   io(chart.m_nBorderWidth);
   io(chart.m_nBorderRadius);
   io(chart.m_strAccessTable);
   io(chart.m_strXColumn);
   io(chart.m_strMySqlFilter);
   io(chart.m_nDisplayMode);
   io(chart.m_nReserved3);
   io(chart.m_nReserved2);
   io(chart.m_nPieHole);
   io(chart.m_nTitlePosition);
   io(chart.m_bStacked);
   io(chart.m_clrBackground);
   io(chart.m_clrReserved);
   io(chart.m_clrGridHorizontal);
   io(chart.m_clrGridVertical);
   io(chart.m_clrTitle);
   io(chart.m_clrValues);
   io(chart.m_clrLegendText);
   io(chart.m_nPointShape);
   io(chart.m_nPointSize);
   io(chart.m_nChartType);
   io(chart.m_strLegendPosition);
   io(chart.m_nAnimationDuration);
   io(chart.m_bAnimation);
   io(chart.m_nEasing);
   io(chart.m_nLineWidth);
   io(chart.m_nCurveType);
   io(chart.m_arrDataSets);
}
