/*
 * Ties the four strings of a call record to the field names under which records are read.
 */
#include "core/ExecuteStruct.h"

namespace holdout {

void ExecuteStruct::Describe(engine::RecordBuilder<ExecuteStruct>& b) {
    b.field("_Object", &ExecuteStruct::_Object)
        .field("__Script", &ExecuteStruct::__Script)
        .field("___Method", &ExecuteStruct::___Method)
        .field("____Parametr", &ExecuteStruct::____Parametr);
}

}  // namespace holdout
