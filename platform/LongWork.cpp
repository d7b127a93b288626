/*
 * Runs the job directly with a CancelFlag nobody sets, so Run returns true once it returns.
 */
#include "platform/LongWork.h"

#include "platform/CancelFlag.h"

namespace {

class RunHere : public LongWork
{
public:
    bool Run(const Job& job) override
    {
        const CancelFlag never;
        job(never);
        return true;
    }
};

} // namespace

LongWork& LongWork::Here()
{
    static RunHere here;
    return here;
}
