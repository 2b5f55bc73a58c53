#pragma once
// The help of the element and sheet lists on the order in which group processing walks their rows.

void ShowGroupProcessingHelp();
