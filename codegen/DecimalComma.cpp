// Values written with a decimal comma (see DecimalComma.h).
#include "DecimalComma.h"

#include "Escape.h"
#include "LocalData.h"

bool IsDecimalComma(CString strValue)
{
   return strValue.Replace(kDecimalComma, '.') == 1 && JsValueLiteral(strValue)[0] != kLabelQuote;
}
