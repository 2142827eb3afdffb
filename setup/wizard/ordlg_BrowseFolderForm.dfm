object BrowseFolderForm: TBrowseFolderForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  Caption = 'Browse for Folder'
  ClientHeight = 320
  ClientWidth = 320
  Font.Charset = ANSI_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Arial'
  Font.Style = []
  Position = poScreenCenter
  Scaled = False
  object TitleLabel: TLabel
    Left = 12
    Top = 10
    Width = 296
    Height = 28
    AutoSize = False
    Caption = 'Choose a directory:'
    WordWrap = True
  end
  object FolderTree: TTreeView
    Left = 12
    Top = 40
    Width = 296
    Height = 206
    HideSelection = False
    ReadOnly = True
    TabOrder = 0
    OnChange = FolderTreeChange
  end
  object PathEdit: TEdit
    Left = 12
    Top = 196
    Width = 296
    Height = 21
    TabOrder = 1
    Visible = False
    OnKeyUp = PathEditKeyUp
  end
  object CreateFolderBtn: TButton
    Left = 12
    Top = 256
    Width = 135
    Height = 25
    Caption = 'Create New Folder'
    TabOrder = 2
    OnClick = CreateFolderBtnClick
  end
  object OKBtn: TButton
    Left = 152
    Top = 284
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = 1
    TabOrder = 3
  end
  object CancelBtn: TButton
    Left = 233
    Top = 284
    Width = 75
    Height = 25
    Cancel = True
    Caption = 'Cancel'
    ModalResult = 2
    TabOrder = 4
  end
end
