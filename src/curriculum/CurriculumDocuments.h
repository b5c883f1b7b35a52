#pragma once
// Every document class of the curriculum.
#include "curriculum/AudioDatabaseDocuments.h"
#include "curriculum/CourseDocuments.h"
#include "curriculum/CourseTemplates.h"
#include "curriculum/DataSourceDocuments.h"
#include "curriculum/LibraryDocuments.h"
#include "curriculum/ProgressionDocuments.h"
#include "curriculum/Rulesets.h"
