#include "results/cell_texts.h"

namespace ruvo {

ResultCells ResultCellsOf(const ResultRow& row)
{
    return {row.resultName,        row.sourceText + "行", row.commentText + "行",
            row.blankText + "行", row.totalText + "行",  row.ratioText + "%"};
}

}  // namespace ruvo
