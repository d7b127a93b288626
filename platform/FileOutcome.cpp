/*
 * Both builders start from a default outcome, so Failure leaves written empty and Wrote keeps
 * Status::Done and Reason::None.
 */
#include "platform/FileOutcome.h"

FileOutcome FileOutcome::Failure(Reason reason, const QString& file, const QString& why)
{
    FileOutcome outcome;
    outcome.status = Status::Failed;
    outcome.reason = reason;
    outcome.file = file;
    outcome.why = why;
    return outcome;
}

FileOutcome FileOutcome::Wrote(const QString& file)
{
    FileOutcome outcome;
    outcome.written << file;
    return outcome;
}
