object frmCompilerReport: TfrmCompilerReport
  Width = 600
  Height = 300
  Caption = 'Help Compiler Report'
  Position = poScreenCenter
  Font.Name = 'Arial'
  Font.Size = 9
  object lstReport: TListBox
    Align = alClient
  end
end
