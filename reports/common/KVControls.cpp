/*
 * Gives both control classes their destructors, defined out of line here.
 */
#include "reports/common/KVControls.h"

CKVButton::~CKVButton() = default;

CKVEdit::~CKVEdit() = default;
