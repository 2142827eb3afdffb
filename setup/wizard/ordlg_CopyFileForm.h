#pragma once
// TCopyFileForm: the progress window while files are copied or
// downloaded: the file being processed, its progress (upper bar) and the
// whole operation's (lower bar); a download shows the transfer picture and
// moves only the upper bar. Cancel stops the copy or download once the
// user confirms.

#include "wizard/ordlg_BaseDuringCopyForm.h"
#include "wizard/routines_FormRegistries.h"

class TImage;
class TLabel;
class TProgressBar;

class TCopyFileForm : public TBaseDuringCopyForm {
public:
    explicit TCopyFileForm(TComponent* owner);
    std::string ClassName() const override { return "TCopyFileForm"; }
    static const TFormClass& FormClass();

    void UpdateProgress(TFileStatusParameter* fileStatus, TDownloadStatusParameter* downloadStatus) override;
    void CancelBtnClick(TObject* sender);

    TProgressBar* FileProgress() const { return progressBar1_; }
    TProgressBar* TotalProgress() const { return progressBar2_; }
    TLabel* CopyingFile() const { return lblCopyingFile_; }
    TImage* TransferPicture() const { return transferBitmap_; }

private:
    TImage* transferBitmap_;
    TLabel* lblCopyingFile_;
    TProgressBar* progressBar1_;
    TProgressBar* progressBar2_;
};
